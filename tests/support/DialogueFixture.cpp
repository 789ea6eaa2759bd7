/*
 * Fills the data library with the pictures, portraits and font a conversation draws from, then
 * runs the dialogue window's start-up row and keeps the window manager it finds. The NPC helper
 * registers a talker with the entity registry, and the script writer makes every dialogue script
 * it writes record its run in the Lua global "ran".
 */
#include "support/DialogueFixture.h"

#include <allegro5/allegro_font.h>

#include "core/Globals.h"
#include "resources/ImageObject.h"
#include "resources/PortraitHolder.h"

namespace {

// Returned as a raw pointer: each caller here hands it straight to the library or to a portrait
// holder.
ImageObject* SolidImage(int w, int h, Rgba colour) {
  auto* image = new ImageObject();
  image->Create(w, h, &gOpenGLMode);
  image->ClearToColor(colour.r, colour.g, colour.b, colour.a);
  return image;
}

}  // namespace

// Each heading is added before anything is registered under it.
DialogueFixture::DialogueFixture() : WidgetFixture({"entity registry", "camera manager"}) {
  library->AddHeading("Images", "GUI", "Chat");
  library->AddHeading("Images", "GUI", "Bubbles");
  library->Register("Images", "GUI", "Chat", "ChatPane", SolidImage(800, 220, kPane));
  library->Register("Images", "GUI", "Bubbles", "ResponseBubble", SolidImage(12, 12, kBubble));
  library->AddCatalogue("Images", "Portraits");
  library->AddHeading("Images", "Portraits", "Corvella");
  library->AddHeading("Images", "Portraits", "Backgrounds");
  // Each portrait is a square solid image inside a PortraitHolder: "Face" is 48 x 48 under
  // "Corvella", and "Sky" is 64 x 64 under "Backgrounds".
  for (auto [heading, name, size, colour] :
       {std::tuple{"Corvella", "Face", 48, kFace}, std::tuple{"Backgrounds", "Sky", 64, kSky}}) {
    auto* portrait = new PortraitHolder();
    portrait->Set(SolidImage(size, size, colour));
    library->Register("Images", "Portraits", heading, name, portrait);
  }
  library->AddHeading("Fonts", "General", "Dialogue");
  library->Register("Fonts", "General", "Dialogue", "DialogueFont", al_create_builtin_font());
  // The window row runs only once the library is filled, and the log is cleared afterwards so that
  // a test sees only its own lines.
  startup.Run({"dialogue window"});
  window = FindDialogueManager();
  log.Clear();
}

// The derived destructor body runs before the base's teardown, so the NPCs a test registered are
// cleared while the managers still exist.
DialogueFixture::~DialogueFixture() { entities->Clear(); }

// Bounds are recomputed after the centre is set. A null script leaves the dialogue path unset.
NPCStaticDialogue* DialogueFixture::AddDialogueNPC(const char* name, int32_t x, int32_t y,
                                                   const char* script) {
  auto* npc = new NPCStaticDialogue();
  npc->SetInternalName(name);
  npc->SetCentre(x, y, 0);
  npc->RecomputeBounds();
  if (script != nullptr) npc->SetDialoguePath(script);
  entities->RegisterPointer("NPC", name, npc);
  return npc;
}

// "ran" must already hold a string, or the concatenation fails. With code 3 and response "yes",
// each run appends "3:yes " before the extra code runs.
void DialogueFixture::WriteDialogueScript(const std::string& file, const std::string& more) {
  WriteScript(file, "ran = ran .. GetScriptCode() .. ':' .. GetLastChatResponse() .. ' '\n" + more);
}
