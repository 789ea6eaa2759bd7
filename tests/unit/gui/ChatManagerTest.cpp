/*
 * Tests the chat manager, which collects lines submitted in a watched input box when Update runs
 * and exposes them through the router as "Log|N" text slots, newest first. The fixture adds one
 * input box and types into it with simulated key events. Slot routes a property name and reads its
 * text, returning one marker for an unrouted name and another for a routed slot with no text. The
 * tests cover how slot names are parsed, ordering past ten lines, live references, a watching text
 * line, and the script command that links a box.
 */
#include <gtest/gtest.h>

#include <string>

#include "gui/chat/ChatManager.h"
#include "gui/widgets/GUIInputTextBox.h"
#include "gui/widgets/GUISmartTextLine.h"
#include "gui/widgets/GUIWindow.h"
#include "support/WidgetFixture.h"

namespace {

class ChatManagerTest : public WidgetFixture {
 protected:
  ChatManagerTest() : WidgetFixture({"chat manager"}) {
    box = Add<GUIInputTextBox>("ChatBox", nullptr, 0, 560, 400, 16);
    box->SetSystemData(40, false);
  }

  // Types the text into the box (focusing it first) and presses Enter.
  void Submit(const std::string& text) {
    // The click lands inside the box (x from 0, y from 560, 400 by 16), which focuses it before
    // any key arrives.
    Click(5, 565);
    for (char c : text) {
      // Only lowercase letters and spaces map to keys: 'c' gives ALLEGRO_KEY_A + 2.
      const int32_t key = c == ' ' ? ALLEGRO_KEY_SPACE : ALLEGRO_KEY_A + (c - 'a');
      gui->DispatchKey(GUIBaseObject::kKeyDown, key);
      gui->DispatchKey(GUIBaseObject::kKeyUp, key);
    }
    gui->DispatchKey(GUIBaseObject::kKeyDown, ALLEGRO_KEY_ENTER);
  }

  std::string Slot(const char* property) {
    const PropertyRef found = router->Route("ChatLog", "anything", property);
    // A name the router rejects and a routed slot with no line yet give different markers, so the
    // tests can tell them apart.
    if (found.GetType() != PropertyRef::kText) return "<not routed>";
    const std::string* text = found.ReadText();
    return text != nullptr ? *text : "<empty>";
  }

  ChatManager& chat = *gChatManager;
  GUIInputTextBox* box = nullptr;
};

TEST_F(ChatManagerTest, LogPropertyNames) {
  chat.SetWatchedBox(box);
  for (const char* line : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}) {
    // The text is set directly and then submitted with nothing typed, so Enter sends the preset
    // line.
    box->SetString(line);
    Submit("");
    // Update is what moves a submitted line into the log; without it the slots stay unchanged.
    chat.Update();
  }
  // Newest first: Log|0 is "j", Log|9 is "a".
  const struct {
    const char* property;
    const char* reads;
  } cases[] = {
      {"Log|0", "j"},
      {"Log|9", "a"},
      {"Log|09", "a"},
      {"Log|5x", "e"},
      {"Log|", "j"},
      {"Log|+3", "g"},
      {"Log|-0", "j"},
      // Only two characters are read: the third digit never counts.
      {"Log|005", "j"},
      {"Log|-05", "j"},
      {"Log|+09", "j"},
      {"Log| 5", "j"},
      {"Log|x5", "j"},
      {"Log|10", "<not routed>"},
      {"Log|99", "<not routed>"},
      {"Log|-1", "<not routed>"},
      {"Log|100", "<not routed>"},
      {"log|1", "<not routed>"},
      {"Log", "<not routed>"},
      {"Lo", "<not routed>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Slot(c.property), c.reads) << c.property;
  EXPECT_EQ(router->GetType(), 0);  // the last case missed
}

TEST_F(ChatManagerTest, SubmittedLinesNewestFirstAndNeverTrimmed) {
  Run("ChatManager_WatchProperty('ChatBox')");
  EXPECT_EQ(log.Text(), "InputBox Linked\n");
  // Before any line the slot exists and holds nothing.
  EXPECT_EQ(Slot("Log|0"), "<empty>");
  // This reference is taken while the log is empty, before any line exists.
  const PropertyRef kept = router->Route("ChatLog", "", "Log|2");

  for (const char* line : {"a", "b", "c"}) {
    Submit(line);
    chat.Update();
  }
  EXPECT_EQ(Slot("Log|0"), "c");
  EXPECT_EQ(Slot("Log|2"), "a");
  EXPECT_EQ(Slot("Log|3"), "<empty>");
  // A reference taken earlier sees the new lines without asking again.
  ASSERT_NE(kept.ReadText(), nullptr);
  EXPECT_EQ(*kept.ReadText(), "a");

  // Nothing submitted, or an empty submission, makes no line.
  chat.Update();
  Submit("");
  chat.Update();
  EXPECT_EQ(chat.GetLineCount(), 3u);

  // Nine more lines, 'd' to 'l', bring the count to 12. The log keeps all of them, but Log|9
  // reaches only the tenth newest, "c". The kept Log|2 now reads "j", third from the newest "l".
  for (int i = 0; i < 9; ++i) {
    Submit(std::string(1, static_cast<char>('d' + i)));
    chat.Update();
  }
  EXPECT_EQ(chat.GetLineCount(), 12u);
  EXPECT_EQ(chat.GetLine(11), "a");
  EXPECT_EQ(Slot("Log|0"), "l");
  EXPECT_EQ(Slot("Log|9"), "c");
  EXPECT_EQ(*kept.ReadText(), "j");
}

TEST_F(ChatManagerTest, AWatchingTextLineShowsTheNewestLine) {
  Run("ChatManager_WatchProperty('ChatBox')");
  auto* shown = Add<GUISmartTextLine>("Newest", nullptr, 0, 0, 200, 16);
  shown->WatchProperty("ChatLog", "Log", "Log|0");
  Submit("hello there");
  // The text line reads its watched slot on a tick, so the tick after Update shows the new line.
  gui->DispatchMouse(GUIBaseObject::kTick);
  chat.Update();
  gui->DispatchMouse(GUIBaseObject::kTick);
  ASSERT_NE(shown->GetText(), nullptr);
  EXPECT_EQ(*shown->GetText(), "hello there");
}

TEST_F(ChatManagerTest, WatchPropertyLinksOnlyInputBoxes) {
  Add<GUIWindow>("Panel", nullptr, 0, 0, 10, 10);
  Run("ChatManager_WatchProperty('ChatBox')");
  ExpectFailure("ChatManager_WatchProperty('Panel')",
                "ChatManager WatchProperty:  Failed, Panel is not a GUIInputTextBox\n");
  EXPECT_EQ(chat.GetWatchedBox(), box);
  ExpectFailure("ChatManager_WatchProperty('Nobody')",
                "FindGUIObject:  Failed, object Nobody not found\n");
  // A failed lookup clears the watched box, so the next submission adds no line.
  EXPECT_EQ(chat.GetWatchedBox(), nullptr);
  Submit("lost");
  chat.Update();
  EXPECT_EQ(chat.GetLineCount(), 0u);

  ExpectFailures({
      {"ChatManager_WatchProperty()",
       "ChatManager WatchProperty:  Failed, invalid argument list\n"},
      {"ChatManager_WatchProperty('a', 'b')",
       "ChatManager WatchProperty:  Failed, invalid argument list\n"},
      {"ChatManager_WatchProperty(nil)",
       "ChatManager WatchProperty:  Failed, invalid argument list\n"},
  });
  // With the global manager unbound, the command fails even for a valid box.
  startup.Bind<gChatManager>(nullptr);
  ExpectFailure("ChatManager_WatchProperty('ChatBox')",
                "ChatManager WatchProperty:  Failed, manager not created\n");
}

}  // namespace
