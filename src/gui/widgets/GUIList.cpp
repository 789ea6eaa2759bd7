/*
 * A list of routed name and value pairs shown beside its own scroll bar. SetListSize sizes the
 * widget and lays out the bar. SetListEntry routes a name text and a value through the property
 * manager and stores them by index, set entries only. OnInput turns mouse rows into a selection,
 * copies that entry's value, and then reads the bar's position to choose the first visible row.
 * Draw paints the rows down from that row.
 */
#include "gui/widgets/GUIList.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>

#include "core/Convert.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/script/PropertyManager.h"
#include "gui/widgets/GUIScrollBar.h"
#include "resources/DataLibrary.h"

namespace {

// Where a routed value lies, for the log line.
const void* AddressOf(const PropertyRef& value) {
  // Each plain type maps to its own accessor; any other type code is taken to be an object of that
  // type.
  switch (value.GetType()) {
    case PropertyRef::kNone:
      return nullptr;
    case PropertyRef::kByte:
      return value.AsByte();
    case PropertyRef::kInteger:
    case PropertyRef::kIdentifier:
      return value.AsInteger();
    case PropertyRef::kText:
      return value.ReadText();
    case PropertyRef::kFloat:
      return value.AsFloat();
    case PropertyRef::kDouble:
      return value.AsDouble();
    default:
      return value.ObjectAs<void>(value.GetType());
  }
}

}  // namespace

GUIList::GUIList() : colour(al_map_rgba(255, 255, 255, 255)) {
  typeCode = kTypeCode;
  // The bar is created here and placed in the children list, so it is the first child.
  bar = new GUIScrollBar();
  bar->SetName("ListBar");
  bar->SetParent(this);
  children.AddTail("ListBar", bar);
  bar->SetRange(0, 1);
  bar->SetStep(1);
  bar->SetValue(0);
  bar->SetScrollData(0, 0, 1, 1, true);
  if (gDataLibrary != nullptr) {
    // Without a library the font stays null and Draw shows no text.
    font = gDataLibrary->GetEntry<ALLEGRO_FONT>("Fonts", "General", "System", "SystemFont");
  }
}

void GUIList::SetListSize(int32_t count) {
  entries.clear();
  entryCount = std::max(count, 0);
  // The height covers at most ten rows plus 4 pixels: 25 entries give 10 * 16 + 4 = 164, and 3
  // entries give 52.
  const int32_t shown = std::min(entryCount, kVisibleRows);
  SetDimensions(left, top, width, shown * kRowHeight + 4);
  bar->SetRange(0, shown);
  bar->SetValue(0);
  // The bar is 8 wide at x = width - 10, 2 pixels from the right edge, and uses the new height:
  // width 200 and 25 entries put it at (190, 2), 8 x 162.
  bar->SetScrollData(SaturatingSubtract(width, 10), 2, SaturatingSubtract(width, 2), height - 2,
                     true);
  if (entryCount < kVisibleRows) {
    bar->SetStep(1);
  } else {
    // The step spreads the track over the hidden rows, so the bar's position counts rows: height
    // 164 and 25 entries give 144 / 16 = 9 pixels per row. The branch above keeps the divisor at
    // least 1.
    bar->SetStep((height - 20) / (entryCount - kVisibleRows + 1));
  }
}

void GUIList::SetListEntry(int32_t index, const char* nameOwner, const char* nameObject,
                           const char* nameProperty, const char* valueOwner,
                           const char* valueObject, const char* valueProperty) {
  // Indices are kept within 0 .. entryCount - 1, so the map never holds a row the list cannot
  // show.
  if (index < 0 || index >= entryCount || gPropertyManager == nullptr) return;
  const PropertyRef name = gPropertyManager->Route(nameOwner, nameObject, nameProperty);
  if (gPropertyManager->GetType() != PropertyRef::kText) {
    Log("GUIList SetListEntry:  Failed, did not find name in %s %s %s\n", nameOwner, nameObject,
        nameProperty);
    return;
  }
  const PropertyRef value = gPropertyManager->Route(valueOwner, valueObject, valueProperty);
  if (!value.IsAlive()) {
    Log("GUIList SetListEntry:  Failed, did not find object in %s %s %s\n", valueOwner, valueObject,
        valueProperty);
    return;
  }
  const std::string* text = name.ReadText();
  Log("Name is %s, points to %p\n", text != nullptr ? text->c_str() : "(null)", AddressOf(value));
  // A later call for the same index replaces the entry; the value's type is stored for
  // GetSelectedType.
  entries[index] = Entry{name, value, value.GetType()};
}

const GUIList::Entry* GUIList::EntryAt(int32_t index) const {
  const auto found = entries.find(index);
  // An index within the list that was never set gives null, and Draw shows no text for it.
  return found != entries.end() ? &found->second : nullptr;
}

const std::string* GUIList::GetEntryText(int32_t index) const {
  const Entry* entry = EntryAt(index);
  return entry != nullptr ? entry->name.ReadText() : nullptr;
}

void GUIList::SelectIndex(int32_t index) {
  // An index inside the list that has no entry also clears the selected value.
  const Entry* entry = index >= 0 && index < entryCount ? EntryAt(index) : nullptr;
  selectedValue = entry != nullptr ? entry->value : PropertyRef();
  selectedType = entry != nullptr ? entry->type : 0;
}

int32_t GUIList::SelectionAt(int32_t y) const {
  // With top 100, y 137 and first row 4: (137 - 100) / 16 = 2, so the row is 6.
  return SaturatingAdd(firstVisibleRow, SaturatingSubtract(y, top) / kRowHeight);
}

bool GUIList::OnInput(GUIContext&, int32_t event, int32_t x, int32_t y) {
  const bool inside = IsInside(x, y);
  if (event == kPress) {
    // A press anywhere resets the selection; a press outside leaves it at -1.
    pressed = false;
    selection = -1;
    if (inside) {
      selection = SelectionAt(y);
      pressed = true;
    }
  } else if (event == kRelease) {
    // A release outside keeps the row chosen at the press.
    if (inside) selection = SelectionAt(y);
    pressed = false;
  } else if (event == kTick && inside && pressed) {
    selection = SelectionAt(y);
  }
  // Selection changes only when the row changes and lies above the last visible row; -1 also
  // passes, and SelectIndex then clears the value.
  if (selection != previousSelection && selection < SaturatingAdd(firstVisibleRow, kVisibleRows)) {
    SelectIndex(selection);
    SetDirty();
  }
  previousSelection = selection;
  // The row is kept within 0 .. entryCount - 10, and a list of fewer than ten gives 0: position 30
  // with 25 entries gives 15.
  firstVisibleRow = std::max(std::min(bar->GetPosition(), entryCount - kVisibleRows), 0);
  return false;
}

void GUIList::Draw(const GUIContext& context) {
  // Rows past the buffer's bottom would draw nothing: a list may be far longer than it shows.
  for (int32_t a = firstVisibleRow; a < entryCount; ++a) {
    // The 64-bit product cannot overflow; the row at first + 3 lies at y 50.
    const int64_t y = int64_t{a - firstVisibleRow} * kRowHeight + 2;
    if (y >= height) break;
    const auto rowTop = static_cast<float>(y);
    if (a == selection) {
      al_draw_filled_rectangle(2.0f, rowTop, static_cast<float>(width - 2), rowTop + kRowHeight,
                               al_map_rgba(128, 0, 0, 255));
    }
    const std::string* text = GetEntryText(a);
    if (text != nullptr && font != nullptr)
      al_draw_text(font, colour, 2.0f, rowTop, 0, text->c_str());
  }
  dirty = false;
  RenderChildren(context, Buffer());
}
