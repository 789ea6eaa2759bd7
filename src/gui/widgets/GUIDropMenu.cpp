/*
 * Lays out named fields side by side, each field's entries listed below its header, and keeps the
 * menu tall enough for the longest field. Fields own their entries through unique pointers, and
 * look-ups by field and entry name return the first match. Linked entries point at the menu's
 * counter, so they stay valid for as long as the menu that owns them. Draw walks the columns left
 * to right, stopping once one starts past the width, and inside each column stops at the height.
 */
#include "gui/widgets/GUIDropMenu.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <limits>

#include "core/Globals.h"
#include "core/Log.h"
#include "resources/DataLibrary.h"

namespace {

// Only the upper end is capped; callers pass non-negative values.
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

}  // namespace

GUIDropMenu::GUIDropMenu() : colour(al_map_rgba(0, 0, 0, 255)) {
  typeCode = kTypeCode;
  if (gDataLibrary != nullptr) {
    font = gDataLibrary->GetEntry<ALLEGRO_FONT>("Fonts", "General", "System", "SystemFont");
  }
}

int32_t GUIDropMenu::ColumnWidth(const std::string& fieldName) {
  // Eight pixels per character plus four: "File" gives 8*4+4 = 36.
  return Clamp32(int64_t{8} * static_cast<int64_t>(fieldName.size()) + 4);
}

void GUIDropMenu::AddField(const char* name) {
  // A null name gives a field with an empty name.
  fields.push_back(Field{name != nullptr ? name : "", {}});
}

GUIDropMenu::Field* GUIDropMenu::FindField(const char* name) {
  if (name == nullptr) return nullptr;
  for (Field& field : fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

GUIDropMenuEntry* GUIDropMenu::FindIn(Field& field, const char* entryName) {
  if (entryName == nullptr) return nullptr;
  for (NamedEntry& named : field.entries) {
    if (named.name == entryName) return named.entry.get();
  }
  return nullptr;
}

const GUIDropMenuEntry* GUIDropMenu::FindEntry(const char* field, const char* entryName) const {
  // The const_cast only reuses the non-const look-up; the entry is returned const.
  Field* found = const_cast<GUIDropMenu*>(this)->FindField(field);
  return found != nullptr ? FindIn(*found, entryName) : nullptr;
}

void GUIDropMenu::AddEntry(const char* field, const char* entryName, const char* text,
                           const char* script, int32_t code, bool link) {
  Field* found = FindField(field);
  if (found == nullptr) {
    Log("GUIDropMenu AddEntry:  Failed, did not find field %s\n", field != nullptr ? field : "");
    return;
  }
  auto entry = std::make_unique<GUIDropMenuEntry>();
  entry->SetText(text);
  entry->SetScript(script, code);
  // The address of the menu's own counter, so the entry reads whatever value it holds when drawn.
  if (link) entry->Link(&counter);
  found->entries.push_back(NamedEntry{entryName != nullptr ? entryName : "", std::move(entry)});
  const auto count = static_cast<int64_t>(found->entries.size());
  // Rows only ever grow; a shorter field leaves the height as it is.
  if (count > rows) {
    rows = static_cast<int32_t>(count);
    // Sixteen pixels per row below a 20-pixel header: a field with 3 entries makes the menu
    // 16*3+20 = 68 tall, keeping left, top and width.
    SetDimensions(left, top, width, Clamp32(int64_t{16} * rows + 20));
  }
}

void GUIDropMenu::ModifyEntry(const char* field, const char* entryName, const char* text,
                              const char* script, int32_t code, bool link) {
  Field* found = FindField(field);
  if (found == nullptr) {
    Log("GUIDropMenu ModifyEntry:  Failed, did not find field %s\n", field != nullptr ? field : "");
    return;
  }
  GUIDropMenuEntry* entry = FindIn(*found, entryName);
  if (entry == nullptr) {
    Log("GUIDropMenu ModifyEntry:  Failed, did not find entry %s\n",
        entryName != nullptr ? entryName : "");
    return;
  }
  // A null text clears the entry's text, so it then draws nothing.
  entry->SetText(text);
  entry->SetScript(script, code);
  // A clear flag does not unlink an entry that is already linked.
  if (link) entry->Link(&counter);
}

// Every event only marks the menu for redrawing and is never consumed.
bool GUIDropMenu::OnInput(GUIContext&, int32_t, int32_t, int32_t) {
  SetDirty();
  return false;
}

void GUIDropMenu::Draw(const GUIContext&) {
  // The header bar spans the full width and the 20-pixel header height.
  al_draw_filled_rectangle(0.0f, 0.0f, static_cast<float>(width), 20.0f,
                           al_map_rgba(214, 221, 239, 255));
  // A 64-bit x keeps the running sum of column widths from overflowing.
  int64_t x = 0;
  int32_t index = 0;
  for (const Field& field : fields) {
    // Columns past the buffer's right edge would draw nothing.
    if (x >= width) break;
    const int32_t column = ColumnWidth(field.name);
    const auto columnLeft = static_cast<float>(x);
    if (font != nullptr) al_draw_text(font, colour, columnLeft + 2.0f, 2.0f, 0, field.name.c_str());
    // Entries start below the header; each step is 16 pixels but each background is 20 tall, so
    // neighbouring backgrounds overlap by 4.
    int64_t y = 20;
    for (const NamedEntry& named : field.entries) {
      if (y >= height) break;
      al_draw_filled_rectangle(columnLeft, static_cast<float>(y),
                               columnLeft + static_cast<float>(column), static_cast<float>(y + 20),
                               al_map_rgba(196, 196, 196, 255));
      named.entry->Draw(static_cast<int32_t>(x), static_cast<int32_t>(y));
      y += 16;
    }
    // After the loop this holds the index of the last column drawn.
    drawnField = index++;
    x += column;
  }
}
