/*
 * Runs the dialogue window: a pane, an optional portrait and background, and a column of
 * ChatBubble lines that scripts fill through index-checked setters. A press inside the window arms
 * a pick. The next release maps its point to a line and records that line's response code. The
 * close code then hides the window, and any other response runs the dialogue NPC's script. Every
 * setter ignores an out-of-range index, and reading one answers a plain line.
 */
#include "gui/dialogue/GUIDialogueManager.h"

#include <string>

#include "actors/npc/NonPlayingCharacter.h"
#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/script/LuaManager.h"
#include "resources/DataLibrary.h"
#include "resources/ImageObject.h"
#include "resources/PortraitHolder.h"

namespace {

// Height of the lines' area. The constructor fills it with kLineArea / lineHeight lines, and the
// integer division drops a partial line.
constexpr int32_t kLineArea = 192;

template <class T>
T* LibraryEntry(const char* section, const char* catalogue, const char* heading, const char* name) {
  // Without a library or a name, nothing is looked up and the answer is null.
  return gDataLibrary != nullptr && name != nullptr
             ? gDataLibrary->GetEntry<T>(section, catalogue, heading, name)
             : nullptr;
}

}  // namespace

GUIDialogueManager::GUIDialogueManager()
    : pane(LibraryEntry<ImageObject>("Images", "GUI", "Chat", "ChatPane")),
      font(LibraryEntry<ALLEGRO_FONT>("Fonts", "General", "Dialogue", "DialogueFont")),
      textColour(al_map_rgba(215, 171, 20, 255)) {
  // The type code lets FindGUIObject find this window by kind.
  typeCode = kTypeCode;
  // Each starting line is a shown plain line of one space.
  for (int32_t i = 0; i < kLineArea / lineHeight; ++i) AddLine(" ");
}

GUIDialogueManager::~GUIDialogueManager() = default;

void GUIDialogueManager::AddLine(const char* text) {
  lines.push_back(std::make_unique<ChatBubble>(text));
}

const ChatBubble* GUIDialogueManager::GetLine(int32_t index) const {
  // Out of range answers null.
  return index >= 0 && index < GetLineCount() ? lines[index].get() : nullptr;
}

void GUIDialogueManager::SetLineText(int32_t index, const char* text) {
  if (index >= 0 && index < GetLineCount()) lines[index]->SetText(text);
}

void GUIDialogueManager::SetLineResponse(int32_t index, const char* text, int32_t code) {
  if (index >= 0 && index < GetLineCount()) lines[index]->SetResponse(text, code);
}

int32_t GUIDialogueManager::GetResponseValue(int32_t index) const {
  const ChatBubble* line = GetLine(index);
  // An out-of-range index reads as a plain line, so clicking past the last line picks nothing.
  return line != nullptr ? line->GetResponseValue() : kPlainLine;
}

void GUIDialogueManager::ClearLines() {
  // Lines are hidden, not removed, so the line count stays the same.
  for (const auto& line : lines) line->Clear();
}

void GUIDialogueManager::RemoveLine(int32_t index) {
  // The lines after the removed one move up by one index.
  if (index >= 0 && index < GetLineCount()) lines.erase(lines.begin() + index);
}

void GUIDialogueManager::SetPortrait(const char* name) {
  // Portraits are always looked up under the "Corvella" heading. A miss leaves the portrait null
  // and logs.
  portrait = LibraryEntry<PortraitHolder>("Images", "Portraits", "Corvella", name);
  if (portrait == nullptr) Log("Scanning for portrait FAILED\n");
}

void GUIDialogueManager::SetPortraitBackground(const char* name) {
  // A miss leaves the background null and logs.
  portraitBackground = LibraryEntry<PortraitHolder>("Images", "Portraits", "Backgrounds", name);
  if (portraitBackground == nullptr) Log("Scanning for background FAILED\n");
}

bool GUIDialogueManager::OnInput(GUIContext&, int32_t event, int32_t x, int32_t y) {
  if (event == kPress) {
    // A press outside the window disarms the pick and is not taken.
    pressed = IsInside(x, y);
    return pressed;
  }
  // A release without an armed press is not taken.
  if (event != kRelease || !pressed) return false;
  // Every release ends the press, a picking one too: a stale press would pick a response the
  // next time the window shows.
  pressed = false;
  return PickAt(x, y);
}

bool GUIDialogueManager::PickAt(int32_t x, int32_t y) {
  // The sums are taken in 64 bits, so large positions cannot overflow.
  const int64_t dx = int64_t{x} - posX - kLinesLeft;
  const int64_t dy = int64_t{y} - posY;
  if (dx < 0 || dx > kPickWidth || dy < kLinesTop || dy > kPickBottom) return false;
  // Picks the row from the vertical offset: dy equal to kLinesTop plus 2 × lineHeight plus 1 gives
  // row 2.
  const int32_t value = GetResponseValue(static_cast<int32_t>((dy - kLinesTop) / lineHeight));
  // Recorded for every pick, plain lines included, so GetLastChatResponse always sees the latest.
  lastChatResponse = value;
  if (value == kCloseCode) {
    Hide();
    return true;
  }
  // A plain line is not taken, and nothing runs.
  if (value == kPlainLine) return false;
  auto* npc = static_cast<NonPlayingCharacter*>(
      gEntityManager != nullptr ? gEntityManager->GetDialogueNPC() : nullptr);
  if (npc == nullptr) {
    Log("Something is seriously wrong with the Dialogue Manager, and the Dialogue NPC wasn't "
        "set\n");
    // The click still counts as taken even though no script runs.
    return true;
  }
  const char* path = npc->GetDialoguePath();
  if (path != nullptr && gLuaManager != nullptr) {
    // The NPC's dialogue script runs with kDialogueScriptCode. Without a path or a Lua manager,
    // nothing runs.
    gLuaManager->ExecuteScript(path, kDialogueScriptCode);
  }
  return true;
}

void GUIDialogueManager::Draw(const GUIContext&) {
  if (pane != nullptr) pane->DrawAt(0, 0, 0);
  // The background is drawn first, then the portrait over it at the same position.
  for (const PortraitHolder* picture : {portraitBackground, portrait}) {
    if (picture != nullptr && picture->Get() != nullptr) {
      picture->Get()->DrawAt(kPortraitX, kPortraitY, 0);
    }
  }
  for (int32_t i = 0; i < GetLineCount(); ++i) {
    // lineHeight doubles as the response shift, so response text moves right by one line height
    // past the bubble image.
    lines[i]->Draw(font, textColour, kLinesLeft, kLinesTop + lineHeight * i, 0, lineHeight);
  }
  // Stays dirty: the window is drawn again on every frame it shows.
}

// The window offers no properties.
PropertyRef GUIDialogueManager::GetPropertyAddress(const char*, const char*) {
  return PropertyRef();
}
