/*
 * Tests a scrolling list widget and a drop-down menu widget, using a fixture that feeds mouse
 * events and draws frames. List entries get their text and value by routing property names to a
 * Source holder, whose Lifetime token lets a test end every reference at once. The scroll bar's
 * value divided by its step picks the first visible row. A press maps its y offset from the list's
 * top to 16-pixel rows counted from that row. The menu tests check column widths, a height set by
 * the longest field, buffer pixels, and that clicks on entries pass on to the widget behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "gui/widgets/GUIButton.h"
#include "gui/widgets/GUIDropMenu.h"
#include "gui/widgets/GUIList.h"
#include "gui/widgets/GUIScrollBar.h"
#include "support/WidgetFixture.h"

namespace {

const Rgba kHighlight{128, 0, 0, 255};
const Rgba kHeader{214, 221, 239, 255};
const Rgba kEntryBox{196, 196, 196, 255};
const Rgba kClear{0, 0, 0, 0};

// What the list's entries route to, as the player's properties: texts of both forms and values.
class Source : public PropertyHolder {
 public:
  // A name starting with "Text" gives a text reference, "Value" gives an integer, and "Slot" gives
  // a reference to the slot pointer. Any other name gives an empty reference, which SetListEntry
  // reports as "did not find object". Each reference carries the current lifetime's token, so
  // replacing the lifetime leaves older references dead.
  PropertyRef GetPropertyAddress(const char*, const char* property) override {
    const std::string name = property;
    if (name.rfind("Text", 0) == 0) return PropertyRef::Text(texts[Index(name)], lifetime->Token());
    if (name.rfind("Value", 0) == 0) {
      return PropertyRef::Integer(values[Index(name)], lifetime->Token());
    }
    if (name == "Slot") return PropertyRef::TextSlot(slot, lifetime->Token());
    return PropertyRef();
  }

  std::string texts[20];
  int32_t values[20] = {};
  // While this is null, an entry routed through "Slot" has no text.
  const std::string* slot = nullptr;
  // Resetting and emplacing this issues a new token, and references made under the old token stop
  // being alive.
  std::optional<Lifetime> lifetime{std::in_place};

 private:
  // Parses from the first digit to the end, so "Text12" gives 12 and "Value5" gives 5.
  static size_t Index(const std::string& name) {
    return std::stoul(name.substr(name.find_first_of("0123456789")));
  }
};

class GUIListTest : public WidgetFixture {
 protected:
  // Entry i reads "entry i" and holds 100 + i, so a selected value shows its row: row 7 gives 107.
  GUIListTest() {
    for (int i = 0; i < 20; ++i) {
      source.texts[i] = "entry " + std::to_string(i);
      source.values[i] = 100 + i;
    }
  }

  // A list at (10, 20), 100 wide, with count entries routed to the source.
  GUIList* List(int32_t count) {
    // Height 0 here; SetListSize gives the list its height from the count.
    auto* list = Add<GUIList>("List", nullptr, 10, 20, 100, 0);
    list->SetListSize(count);
    for (int32_t i = 0; i < count && i < 20; ++i) {
      const std::string text = "Text" + std::to_string(i);
      const std::string value = "Value" + std::to_string(i);
      list->SetListEntry(i, "Player", "", text.c_str(), "Player", "", value.c_str());
    }
    // Clears the routing lines so that each test sees only the log its own calls write.
    log.Clear();
    return list;
  }

  Source source;
  // Answers the Player owner with the source, so routes naming "Player" reach it.
  PropertyOwnerSlot sourceSlot{PropertyOwner::Player, [this](const char*) { return &source; }};
};

TEST_F(GUIListTest, SizingGivesTheHeightTheBarAndItsStep) {
  struct Case {
    int32_t count;
    int32_t entries, height, barHeight, highest, step;
  };
  // From the table: height is 4 plus 16 per entry up to ten rows (3 gives 52, 9 gives 148, 10 or
  // more give 164). The bar is 2 shorter, and its highest value is 24 below its height, so 0
  // entries give -22. Ten entries give a step of 144 and twenty give 13. Negative counts make 0
  // entries.
  const Case cases[] = {
      {3, 3, 52, 50, 26, 1},
      {9, 9, 148, 146, 122, 1},
      {10, 10, 164, 162, 138, 144},
      {20, 20, 164, 162, 138, 13},
      {0, 0, 4, 2, -22, 1},
      {-5, 0, 4, 2, -22, 1},
      // More rows than pixels: the step of 0 leaves the step as it was.
      {1000, 1000, 164, 162, 138, 1},
      {INT32_MAX, INT32_MAX, 164, 162, 138, 1},
  };
  for (const Case& c : cases) {
    GUIList list;
    list.SetDimensions(10, 20, 100, 0);
    // Hidden first, to show that SetListSize makes the list visible again.
    list.Hide();
    list.SetListSize(c.count);
    EXPECT_EQ(list.GetEntryCount(), c.entries) << c.count;
    EXPECT_TRUE(list.IsVisible());
    EXPECT_EQ(list.GetLeft(), 10);
    EXPECT_EQ(list.GetTop(), 20);
    EXPECT_EQ(list.GetWidth(), 100);
    EXPECT_EQ(list.GetHeight(), c.height) << c.count;
    GUIScrollBar& bar = list.GetBar();
    EXPECT_EQ(bar.GetName(), "ListBar");
    EXPECT_EQ(list.GetChildren().GetAt(0), &bar);
    EXPECT_TRUE(bar.IsVertical());
    // The bar sits inside the right edge: left 90 of a 100-wide list, 8 wide, 2 down.
    EXPECT_EQ(bar.GetLeft(), 90);
    EXPECT_EQ(bar.GetTop(), 2);
    EXPECT_EQ(bar.GetWidth(), 8);
    EXPECT_EQ(bar.GetHeight(), c.barHeight) << c.count;
    EXPECT_EQ(bar.GetHighest(), c.highest) << c.count;
    EXPECT_EQ(bar.GetValue(), 0);
    EXPECT_EQ(bar.GetStep(), c.step) << c.count;
  }
}

TEST_F(GUIListTest, APressSelectsTheRowUnderItFromTheFirstVisibleRow) {
  GUIList* list = List(20);
  // With a step of 13, a value of 65 scrolls 65 / 13 = 5 rows.
  list->GetBar().SetValue(5 * 13);
  // A tick away from the list lets it take up the bar's value before the first visible row is
  // read.
  Mouse(GUIBaseObject::kTick, 600, 400);
  ASSERT_EQ(list->GetFirstVisibleRow(), 5);

  // The third row: y - top from 32 to 47.
  EXPECT_FALSE(Mouse(GUIBaseObject::kPress, 50, 20 + 32));
  EXPECT_EQ(list->GetSelection(), 7);
  ASSERT_NE(list->GetSelectedValue().AsInteger(), nullptr);
  EXPECT_EQ(*list->GetSelectedValue().AsInteger(), 107);
  EXPECT_EQ(list->GetSelectedType(), 2);
  // The row is highlighted where it is drawn, 2 pixels down.
  EXPECT_EQ(FramePixel(12, 20 + 2 * 16 + 2), kHighlight);
  EXPECT_EQ(FramePixel(12, 20 + 2 * 16 + 17), kHighlight);
  EXPECT_NE(FramePixel(12, 20 + 2 * 16 + 1), kHighlight);
  EXPECT_NE(FramePixel(12, 20 + 3 * 16 + 2), kHighlight);
  EXPECT_NE(FramePixel(10, 20 + 2 * 16 + 8), kHighlight);

  // A held button drags the selection; a release outside keeps it.
  Mouse(GUIBaseObject::kTick, 50, 20 + 80);
  EXPECT_EQ(list->GetSelection(), 10);
  EXPECT_EQ(*list->GetSelectedValue().AsInteger(), 110);
  EXPECT_FALSE(Mouse(GUIBaseObject::kRelease, 500, 20 + 100));
  EXPECT_EQ(list->GetSelection(), 10);
  // The release ended the hold, so a tick over row 7 no longer drags.
  Mouse(GUIBaseObject::kTick, 50, 20 + 32);
  EXPECT_EQ(list->GetSelection(), 10);
  // A release on a row selects it; a press outside selects nothing.
  Mouse(GUIBaseObject::kPress, 500, 30);
  EXPECT_EQ(list->GetSelection(), -1);
  EXPECT_FALSE(list->GetSelectedValue().IsAlive());
  EXPECT_EQ(list->GetSelectedType(), 0);
  // Offset 5 is row 0 from the first visible row 5, so row 5 is selected.
  Mouse(GUIBaseObject::kRelease, 50, 20 + 5);
  EXPECT_EQ(list->GetSelection(), 5);
  EXPECT_EQ(*list->GetSelectedValue().AsInteger(), 105);
}

TEST_F(GUIListTest, TheFirstVisibleRowStaysWithinTheEntries) {
  GUIList* list = List(20);
  // A value of 138 with step 13 gives 138 / 13 = 10, and rows 10 to 19 fill the ten shown.
  list->GetBar().SetValue(138);
  Mouse(GUIBaseObject::kTick, 600, 400);
  EXPECT_EQ(list->GetFirstVisibleRow(), 10);
  // Shrinking to three entries pulls the first visible row back to 0.
  list->SetListSize(3);
  Mouse(GUIBaseObject::kTick, 600, 400);
  EXPECT_EQ(list->GetFirstVisibleRow(), 0);
  // A click on a row with no entry selects no value.
  Mouse(GUIBaseObject::kPress, 50, 20 + 40);
  EXPECT_EQ(list->GetSelection(), 2);
  EXPECT_FALSE(list->GetSelectedValue().IsAlive());
  // A list far longer than it shows draws only its rows.
  list->SetListSize(INT32_MAX);
  list->GetBar().SetValue(138);
  Mouse(GUIBaseObject::kTick, 600, 400);
  EXPECT_EQ(list->GetFirstVisibleRow(), 138);
  Mouse(GUIBaseObject::kPress, 50, 20 + 2);
  EXPECT_EQ(list->GetSelection(), 138);
  EXPECT_EQ(FramePixel(12, 24), kHighlight);
}

TEST_F(GUIListTest, EntriesReadTheirRoutedTextThroughItsForm) {
  GUIList* list = List(3);
  // GetEntryText reads through the reference on every call, so a change to the source shows at
  // once.
  EXPECT_EQ(*list->GetEntryText(0), "entry 0");
  source.texts[0] = "renamed";
  EXPECT_EQ(*list->GetEntryText(0), "renamed");

  // A slot holding a pointer to the text: the entry follows whatever the slot points to.
  const std::string first = "first";
  const std::string second = "second";
  // "Slot" routes to a pointer to text. With that pointer null, SetListEntry logs the name as
  // (null) along with the value's address.
  list->SetListEntry(1, "Player", "", "Slot", "Player", "", "Value1");
  char expected[128];
  std::snprintf(expected, sizeof expected, "Name is (null), points to %p\n",
                static_cast<void*>(&source.values[1]));
  EXPECT_EQ(log.Text(), expected);
  EXPECT_EQ(list->GetEntryText(1), nullptr);
  source.slot = &first;
  EXPECT_EQ(*list->GetEntryText(1), "first");
  source.slot = &second;
  EXPECT_EQ(*list->GetEntryText(1), "second");

  // Gone with their owner.
  source.lifetime.reset();
  source.lifetime.emplace();
  EXPECT_EQ(list->GetEntryText(0), nullptr);
  // The row can still be selected and drawn, but its value is no longer alive.
  Mouse(GUIBaseObject::kPress, 50, 20 + 2);
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_FALSE(list->GetSelectedValue().IsAlive());
  EXPECT_NE(FramePixel(12, 24), Rgba{});
}

TEST_F(GUIListTest, SetListEntryLinesAndIndexesOutsideTheList) {
  GUIList* list = List(3);
  // "Value0" names an integer, not a text, so the text lookup fails. "Nothing" gives an empty
  // reference. Indices 3 and -1 fall outside the three entries and write no log line.
  list->SetListEntry(0, "Player", "", "Value0", "Player", "", "Value1");
  list->SetListEntry(1, "Player", "", "Text1", "Player", "", "Nothing");
  list->SetListEntry(3, "Player", "", "Text1", "Player", "", "Value1");
  list->SetListEntry(-1, "Player", "", "Text1", "Player", "", "Value1");
  EXPECT_EQ(log.Text(),
            "GUIList SetListEntry:  Failed, did not find name in Player  Value0\n"
            "GUIList SetListEntry:  Failed, did not find object in Player  Nothing\n");
  // The failed call left entry 0 routed as before.
  EXPECT_EQ(*list->GetEntryText(0), "entry 0");
  log.Clear();
  // A successful call logs the text it reached and the value's address.
  list->SetListEntry(2, "Player", "", "Text5", "Player", "", "Value5");
  char expected[128];
  std::snprintf(expected, sizeof expected, "Name is entry 5, points to %p\n",
                static_cast<void*>(&source.values[5]));
  EXPECT_EQ(log.Text(), expected);
  list->SelectIndex(2);
  EXPECT_EQ(list->GetSelectedValue().AsInteger(), &source.values[5]);
  // An index past the last entry selects nothing that has a live value.
  list->SelectIndex(3);
  EXPECT_FALSE(list->GetSelectedValue().IsAlive());
}

TEST_F(GUIListTest, AListNeverSizedIsNotDrawnAndNeverTakesAClick) {
  auto* behind = Add<GUIButton>("Behind", nullptr, 0, 0, 200, 200);
  WriteRecordingScript("behind.lua");
  behind->SetScriptData("behind.lua", 1);
  auto* list = new GUIList();
  list->SetName("List");
  // Added straight to the top level, with neither dimensions nor a size, so it has no buffer.
  gui->GetTopLevel().AddHead("List", list);
  EXPECT_EQ(list->GetBuffer(), nullptr);
  // Opaque black at (5, 5) shows that the unsized list drew nothing there.
  EXPECT_EQ(FramePixel(5, 5), Rgba({0, 0, 0, 255}));

  list->SetDimensions(10, 20, 100, 0);
  list->SetListSize(3);
  // Offset 10 selects row 0, yet the list does not consume the click. The button behind runs its
  // script with code 1, and Click reports true because of it.
  EXPECT_TRUE(Click(50, 30));
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_EQ(Text("ran"), "behind.lua:1 ");
}

class GUIDropMenuTest : public WidgetFixture {
 protected:
  GUIDropMenu* Menu() {
    // Height 0 here; the rows that are added set it.
    auto* menu = Add<GUIDropMenu>("Menu", nullptr, 0, 0, 200, 0);
    menu->AddField("File");
    menu->AddField("Options");
    return menu;
  }

  // The black pixels of a rectangle of the menu's buffer.
  static int Ink(const GUIDropMenu& menu, int x0, int y0, int x1, int y1) {
    // Counts opaque black pixels of the menu's own buffer in the half-open rectangle from (x0, y0)
    // to (x1, y1).
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) count += BufferPixel(menu, x, y) == Rgba{0, 0, 0, 255};
    }
    return count;
  }
};

TEST_F(GUIDropMenuTest, ColumnsFollowTheFieldNamesAndTheLongestFieldSetsTheHeight) {
  GUIDropMenu* menu = Menu();
  // A column's width comes from its field name, so "Options" covers x 36 to 95, after "File".
  EXPECT_EQ(GUIDropMenu::ColumnWidth("File"), 36);
  EXPECT_EQ(GUIDropMenu::ColumnWidth("Options"), 60);
  menu->AddEntry("File", "Open", "Open", "open.lua", 1, false);
  // Hidden to show that a later AddEntry makes the menu visible again.
  menu->Hide();
  menu->AddEntry("Options", "A", "A", "a.lua", 2, false);
  menu->AddEntry("Options", "B", "B", "b.lua", 3, false);
  // Rows is the longest field's entry count. The height is 20 plus 16 per row: 2 rows give 52 and
  // 3 give 68.
  EXPECT_EQ(menu->GetRows(), 2);
  EXPECT_EQ(menu->GetHeight(), 52);
  menu->AddEntry("Options", "C", "C", "c.lua", 4, false);
  EXPECT_EQ(menu->GetRows(), 3);
  EXPECT_EQ(menu->GetHeight(), 68);
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_EQ(menu->GetWidth(), 200);
  // A shorter field leaves the height.
  menu->AddEntry("File", "Save", "Save", "save.lua", 5, false);
  EXPECT_EQ(menu->GetHeight(), 68);

  // Draws a frame so the menu's buffer is filled before it is read.
  FramePixel(0, 0);
  // The header strip covers y 0 to 19 across all 200 pixels. Entry boxes start at y 21 under each
  // column, ending at x 95. (1, 60) lies below the File column's two rows, which end at 52. (40,
  // 67) is in the third Options row. (150, 30) lies past both columns.
  const struct {
    int x, y;
    Rgba pixel;
  } pixels[] = {
      {0, 0, kHeader},     {199, 19, kHeader},  {30, 21, kEntryBox}, {35, 21, kEntryBox},
      {36, 21, kEntryBox}, {95, 21, kEntryBox}, {96, 21, kClear},    {1, 60, kClear},
      {40, 67, kEntryBox}, {150, 30, kClear},
  };
  for (const auto& p : pixels)
    EXPECT_EQ(BufferPixel(*menu, p.x, p.y), p.pixel) << p.x << "," << p.y;
  // The names in black, the second from x 36 + 2.
  EXPECT_GT(Ink(*menu, 2, 2, 34, 18), 0);
  EXPECT_GT(Ink(*menu, 38, 2, 94, 18), 0);
  // The strip between the two names holds no ink.
  EXPECT_EQ(Ink(*menu, 34, 0, 38, 20), 0);
  EXPECT_EQ(log.Text(), "");
}

TEST_F(GUIDropMenuTest, ALinkedEntryShowsTheCounterWhichIsZero) {
  GUIDropMenu* menu = Menu();
  // Both entries have the same text, so any difference in ink comes from the link.
  menu->AddEntry("File", "Plain", "XXXX", "p.lua", 1, false);
  menu->AddEntry("File", "Linked", "XXXX", "l.lua", 2, true);
  FramePixel(0, 0);
  // The plain entry's row leaves ink. Rows 40 to 51 of the linked entry's row leave none.
  EXPECT_GT(Ink(*menu, 0, 20, 36, 36), 0);
  EXPECT_EQ(Ink(*menu, 0, 40, 36, 52), 0);
  EXPECT_TRUE(menu->FindEntry("File", "Linked")->IsLinked());
}

TEST_F(GUIDropMenuTest, ModifyEntryReplacesTextScriptAndCodeAndKeepsALink) {
  GUIDropMenu* menu = Menu();
  menu->AddEntry("File", "Open", "Open", "open.lua", 1, true);
  // No field is called "Edit", so this entry is logged and not added.
  menu->AddEntry("Edit", "Cut", "Cut", "cut.lua", 1, false);
  menu->ModifyEntry("Edit", "Open", "x", "x", 0, false);
  menu->ModifyEntry("File", "Close", "x", "x", 0, false);
  EXPECT_EQ(log.Text(),
            "GUIDropMenu AddEntry:  Failed, did not find field Edit\n"
            "GUIDropMenu ModifyEntry:  Failed, did not find field Edit\n"
            "GUIDropMenu ModifyEntry:  Failed, did not find entry Close\n");
  // Text, script and code are replaced, but passing false does not undo the earlier link.
  menu->ModifyEntry("File", "Open", "Open again", "again.lua", 9, false);
  const GUIDropMenuEntry* entry = menu->FindEntry("File", "Open");
  EXPECT_EQ(*entry->GetText(), "Open again");
  EXPECT_EQ(*entry->GetScript(), "again.lua");
  EXPECT_EQ(entry->GetScriptCode(), 9);
  EXPECT_TRUE(entry->IsLinked());
  menu->AddEntry("File", "Plain", "Plain", "p.lua", 1, false);
  // Passing true links an entry that was not linked.
  menu->ModifyEntry("File", "Plain", "Plain", "p.lua", 1, true);
  EXPECT_TRUE(menu->FindEntry("File", "Plain")->IsLinked());
  // Duplicate field names: the first is reached.
  menu->AddField("File");
  menu->AddEntry("File", "More", "More", "m.lua", 1, false);
  EXPECT_NE(menu->FindEntry("File", "More"), nullptr);
  EXPECT_EQ(menu->GetRows(), 3);
}

TEST_F(GUIDropMenuTest, AClickOnAnEntryRunsNothingAndGoesOnBehind) {
  WriteRecordingScript("entry.lua");
  WriteRecordingScript("behind.lua");
  auto* behind = Add<GUIButton>("Behind", nullptr, 0, 0, 200, 200);
  behind->SetScriptData("behind.lua", 7);
  GUIDropMenu* menu = Menu();
  gui->BringToFront(nullptr, menu);
  menu->AddEntry("File", "Open", "Open", "entry.lua", 1, false);
  // (10, 25) is on the first File entry. The menu runs nothing, and the button behind takes the
  // click.
  EXPECT_TRUE(Click(10, 25));
  EXPECT_EQ(Text("ran"), "behind.lua:7 ");
  // Run is there for whoever calls it.
  menu->FindEntry("File", "Open")->Run();
  EXPECT_EQ(Text("ran"), "behind.lua:7 entry.lua:1 ");
}

}  // namespace
