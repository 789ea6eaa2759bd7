/*
 * Holds one drop-menu entry's text, script and code, and draws it with the system font as plain
 * text or, when linked, as a row of dashes read from the linked value. Run hands the script and
 * code to the Lua manager.
 */
#include "gui/widgets/GUIDropMenuEntry.h"

#include "core/Convert.h"
#include "core/Globals.h"
#include "core/script/LuaManager.h"
#include "resources/DataLibrary.h"

GUIDropMenuEntry::GUIDropMenuEntry() : colour(al_map_rgba(0, 0, 0, 255)) {
  if (gDataLibrary != nullptr) {
    font = gDataLibrary->GetEntry<ALLEGRO_FONT>("Fonts", "General", "System", "SystemFont");
  }
}

// A null pointer leaves no text.
void GUIDropMenuEntry::SetText(const char* newText) { text = OptionalText(newText); }

void GUIDropMenuEntry::SetScript(const char* name, int32_t code) {
  script = OptionalText(name);
  scriptCode = code;
}

// Only the pointer is kept; the value it points at must outlive the entry.
void GUIDropMenuEntry::Link(const int32_t* value) {
  linked = true;
  linkedValue = value;
}

// Nothing runs without a Lua manager or a script name.
void GUIDropMenuEntry::Run() const {
  if (gLuaManager == nullptr || !script) return;
  gLuaManager->ExecuteScript(script->c_str(), scriptCode);
}

void GUIDropMenuEntry::Draw(int32_t x, int32_t y) const {
  // Without a text even a linked entry draws nothing.
  if (!text || font == nullptr) return;
  if (linked && linkedValue != nullptr) {
    // One dash every 8 pixels: a value of 3 puts dashes at x, x+8 and x+16, and zero or less draws
    // none.
    for (int64_t i = 0; i < *linkedValue; ++i) {
      al_draw_text(font, colour, static_cast<float>(x + 8 * i), static_cast<float>(y), 0, "-");
    }
    return;
  }
  al_draw_text(font, colour, static_cast<float>(x), static_cast<float>(y), 0, text->c_str());
}
