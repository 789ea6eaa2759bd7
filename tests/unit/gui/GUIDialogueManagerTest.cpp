/*
 * Tests for the dialogue window and its ChatBubble lines, built on DialogueFixture. The
 * constructor writes talk.lua, makes an NPC named Mira the dialogue NPC, shows the fixture's
 * window and empties the log, so every test starts from a visible window with a script to run.
 * Tests set lines and responses directly or through the Lua functions passed to Run. They then
 * click at screen points and read back the stored response, the recording script's ran text, the
 * log and frame pixels. Some tests rebind the data library or the GUI manager with startup.Bind
 * and restore them afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "gui/widgets/GUIWindow.h"
#include "support/DialogueFixture.h"
#include "support/GUIFixture.h"

namespace {

constexpr int32_t kPress = GUIBaseObject::kPress;
constexpr int32_t kRelease = GUIBaseObject::kRelease;

class GUIDialogueManagerTest : public DialogueFixture {
 protected:
  GUIDialogueManagerTest() {
    WriteDialogueScript("talk.lua");
    gEntityManager->SetDialogueNPC(AddDialogueNPC("Mira", 100, 100, "talk.lua"));
    window->Show();
    // Cleared after setup so each test compares only the lines it causes.
    log.Clear();
  }

  std::string LineText(int32_t index) { return window->GetLine(index)->GetText(); }

  // Whether some pixel of the frame's rectangle [x, x + w) x [y, y + h) has the colour.
  bool FrameHas(int x, int y, int w, int h, Rgba colour) {
    // Called only to draw a fresh frame before frame.GetBitmap() is read.
    FramePixel(0, 0);
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        if (PixelAt(frame.GetBitmap(), i, j) == colour) return true;
      }
    }
    return false;
  }
};

TEST_F(GUIDialogueManagerTest, CreatedAtTheBottomOfTheScreenHiddenAndInFront) {
  gui->CreateDialogueManager();  // a second one, as a test of the placement only
  // Found by name; index 0 checks that the new window went to the front.
  auto* fresh = static_cast<GUIDialogueManager*>(gui->GetTopLevel().Find("DialogueManager"));
  EXPECT_EQ(fresh->GetType(), 3040);
  EXPECT_EQ(gui->GetTopLevel().GetAt(0), fresh);
  EXPECT_FALSE(fresh->IsVisible());
  EXPECT_EQ(fresh->GetLeft(), 0);
  // At 800 x 600 the 220-pixel window sits at 600 - 220 = 380.
  EXPECT_EQ(fresh->GetTop(), 380);
  EXPECT_EQ(fresh->GetWidth(), 800);
  EXPECT_EQ(fresh->GetHeight(), 220);
  // All twelve lines start as a visible single space, none a response.
  EXPECT_EQ(fresh->GetLineCount(), 12);
  for (int32_t i = 0; i < 12; ++i) {
    EXPECT_STREQ(fresh->GetLine(i)->GetText(), " ");
    EXPECT_TRUE(fresh->GetLine(i)->IsVisible());
    EXPECT_FALSE(fresh->GetLine(i)->IsResponse());
  }
  EXPECT_EQ(fresh->GetLastChatResponse(), -1);
}

TEST_F(GUIDialogueManagerTest, APlaceOnATallerScreenFollowsItsHeight) {
  gScreenWidth = 1024;
  gScreenHeight = 768;
  gui->CreateDialogueManager();
  const auto* tall = static_cast<GUIDialogueManager*>(gui->GetTopLevel().GetAt(0));
  // The top is still the screen height minus the window's height: 768 - 281 = 487.
  EXPECT_EQ(tall->GetTop(), 768 - 281);
  EXPECT_EQ(tall->GetWidth(), 1024);
  EXPECT_EQ(tall->GetHeight(), 281);
}

TEST_F(GUIDialogueManagerTest, ChatBubbleTexts) {
  ChatBubble bubble("~BLANK");
  EXPECT_STREQ(bubble.GetText(), " ");
  // As a response the blank marker still shows a space and keeps the code.
  bubble.SetResponse("~BLANK", 7);
  EXPECT_STREQ(bubble.GetText(), " ");
  EXPECT_EQ(bubble.GetResponseValue(), 7);
  // "~BLANK" is only the whole text.
  bubble.SetText("~BLANKS");
  EXPECT_STREQ(bubble.GetText(), "~BLANKS");
  // Setting plain text drops the response code back to -1.
  EXPECT_EQ(bubble.GetResponseValue(), -1);
  const std::string exactly79(79, 'a');
  bubble.SetText(exactly79.c_str());
  EXPECT_EQ(bubble.GetText(), exactly79);
  // 79 + 3 = 82 characters are cut back to 79.
  bubble.SetResponse((exactly79 + "bcd").c_str(), 2);
  EXPECT_EQ(bubble.GetText(), exactly79);
  bubble.Clear();
  EXPECT_FALSE(bubble.IsVisible());
  EXPECT_FALSE(bubble.IsResponse());
  // Clear leaves an empty text, not the single space of a fresh line.
  EXPECT_STREQ(bubble.GetText(), "");
}

// Releases at an 800 x 600 screen: the lines' area is x 225 to 676 and y 393 to 584.
TEST_F(GUIDialogueManagerTest, PickTableAt800By600) {
  // Every line is a response coded 100 plus its index, so the stored code names the line hit.
  for (int32_t i = 0; i < 12; ++i) window->SetLineResponse(i, "answer", 100 + i);
  struct Case {
    float x, y;
    int32_t picked;  // the code stored, or -9 for no pick
  };
  const Case cases[] = {
      {225, 393, 100}, {676, 393, 100}, {225, 408, 100}, {225, 409, 101},
      {676, 584, 111}, {450, 500, 106}, {225, 392, -9},  {225, 585, -9},
      {677, 393, -9},  {224, 393, -9},  {0, 380, -9},    {799, 599, -9},
  };
  for (const Case& c : cases) {
    // Reset to -9 so a release that picks nothing leaves -9 to be seen.
    window->SetLastChatResponse(-9);
    Run("ran = ''");
    // Every point lies inside the window, which spans y 380 to 599, so each press is taken even
    // where no line is hit.
    EXPECT_TRUE(Mouse(kPress, c.x, c.y)) << c.x << ", " << c.y;
    EXPECT_EQ(Mouse(kRelease, c.x, c.y), c.picked != -9) << c.x << ", " << c.y;
    EXPECT_EQ(window->GetLastChatResponse(), c.picked) << c.x << ", " << c.y;
    EXPECT_EQ(Text("ran"), c.picked != -9 ? "-100:" + std::to_string(c.picked) + " " : "")
        << c.x << ", " << c.y;
    // Each release ends the press, whether or not it picked.
    EXPECT_FALSE(window->IsPressed());
  }
}

TEST_F(GUIDialogueManagerTest, ResponsesCloseContinueOrPassOn) {
  // The script answers a 5 with a line of its own, so the conversation goes on.
  WriteDialogueScript("talk.lua",
                      "if GetLastChatResponse() == 5 then SetDialogueLine(0, 'Five it is') end\n");
  Run("SetDialogueResponse(2, 'Five', 5) SetDialogueResponse(3, 'Bye', -3) "
      "SetDialogueLine(4, 'Just a line')");
  const float lineY = [](int line) { return 380.0f + 13 + 16 * line + 4; }(2);

  EXPECT_TRUE(Click(300, lineY));
  EXPECT_EQ(Text("ran"), "-100:5 ");
  EXPECT_EQ(LineText(0), "Five it is");
  EXPECT_TRUE(window->IsVisible());
  Run("after = GetLastChatResponse()");
  EXPECT_EQ(Number("after"), 5);

  // A plain line stores -1, runs nothing and goes on to what lies behind.
  auto* behind = Add<RecordingWidget>("Behind", nullptr, 0, 0, 800, 600);
  behind->answer = true;
  Mouse(kPress, 300, lineY + 32);
  behind->answer = false;
  // Answer is switched off before the release, so the release goes on to Behind but is not taken.
  EXPECT_FALSE(Mouse(kRelease, 300, lineY + 32));
  EXPECT_EQ(window->GetLastChatResponse(), -1);
  ASSERT_FALSE(behind->Clicks().empty());
  EXPECT_EQ(behind->Clicks().back().event, kRelease);

  // -3 hides the window and runs nothing.
  EXPECT_TRUE(Click(300, lineY + 16));
  EXPECT_FALSE(window->IsVisible());
  EXPECT_EQ(Text("ran"), "-100:5 ");
  Run("after = GetLastChatResponse()");
  EXPECT_EQ(Number("after"), -3);
  EXPECT_EQ(log.Text(), "");
}

TEST_F(GUIDialogueManagerTest, AResponseWithoutADialogueNPCRunsNothing) {
  gEntityManager->SetDialogueNPC(nullptr);
  window->SetLineResponse(0, "Hello?", 4);
  // The click is still taken; only the script run fails, with the log line.
  EXPECT_TRUE(Click(300, 395));
  EXPECT_EQ(Text("ran"), "");
  EXPECT_EQ(log.Text(),
            "Something is seriously wrong with the Dialogue Manager, and the Dialogue NPC wasn't "
            "set\n");
}

// A release that picks a response ends the press, so a later release with no press on the
// window (the press went to a widget in front) picks nothing.
TEST_F(GUIDialogueManagerTest, EveryReleaseEndsThePress) {
  window->SetLineResponse(0, "Again", 4);
  EXPECT_TRUE(Click(300, 395));
  EXPECT_EQ(Text("ran"), "-100:4 ");
  auto* front = Add<RecordingWidget>("Front", nullptr, 0, 0, 100, 100);
  front->answer = true;
  // Moved in front of the dialogue window so it gets the press.
  gui->BringToFront(nullptr, front);
  EXPECT_TRUE(Mouse(kPress, 50, 50));
  front->answer = false;
  EXPECT_FALSE(Mouse(kRelease, 300, 395));
  EXPECT_EQ(Text("ran"), "-100:4 ");
  // A press outside the window and a release on a response pick nothing either.
  EXPECT_FALSE(Mouse(kPress, 300, 300));
  EXPECT_FALSE(Mouse(kRelease, 300, 395));
  EXPECT_EQ(Text("ran"), "-100:4 ");
}

TEST_F(GUIDialogueManagerTest, PaneBubbleAndPortraitPixels) {
  Run("SetPortraitBackground('Sky') SetPortrait('Face') ClearDialogue() "
      "SetDialogueLine(1, 'MMMM') SetDialogueResponse(2, 'MMMM', 3)");
  ASSERT_EQ(log.Text(), "");
  // The pane covers the window from its top-left corner at (0, 380); the row above is the black
  // background.
  EXPECT_EQ(FramePixel(700, 390), kPane);
  EXPECT_EQ(FramePixel(0, 380), kPane);
  EXPECT_EQ(FramePixel(0, 379), (Rgba{0, 0, 0, 255}));
  // The portrait over its background, both at (11, 13).
  EXPECT_EQ(FramePixel(11, 393), kFace);
  EXPECT_EQ(FramePixel(58, 440), kFace);
  EXPECT_EQ(FramePixel(60, 442), kSky);
  EXPECT_EQ(FramePixel(74, 456), kSky);
  EXPECT_EQ(FramePixel(75, 457), kPane);
  EXPECT_EQ(FramePixel(10, 392), kPane);
  // Line 1 at (225, 409): text from its left edge; line 2 a response at (225, 425): the bubble
  // there, its text 16 pixels further right.
  EXPECT_TRUE(FrameHas(225, 409, 8, 8, kText));
  EXPECT_FALSE(FrameHas(217, 401, 8, 8, kText));
  EXPECT_EQ(FramePixel(225, 425), kBubble);
  EXPECT_EQ(FramePixel(236, 436), kBubble);
  // The response's first 16 pixels hold the bubble and no text; text starts at 225 + 16 = 241.
  EXPECT_FALSE(FrameHas(225, 425, 16, 8, kText));
  EXPECT_TRUE(FrameHas(241, 425, 8, 8, kText));
  // Cleared lines draw nothing.
  EXPECT_FALSE(FrameHas(225, 393, 400, 16, kText));
  // The window is drawn again on every frame.
  EXPECT_TRUE(window->IsDirty());
}

// A game without the pane, the dialogue font and the bubble: the window's look-ups log the data
// library's warnings once when it is made; each response line's bubble, looked up every frame,
// logs once.
TEST_F(GUIDialogueManagerTest, MissingPaneFontAndBubbleAreLoggedOnce) {
  // A library with the sections and catalogues but none of the headings the window looks up.
  DataLibrary bare;
  bare.AddSection("Images");
  bare.AddCatalogue("Images", "GUI");
  bare.AddSection("Fonts");
  bare.AddCatalogue("Fonts", "General");
  startup.Bind<gDataLibrary>(&bare);
  window->Hide();
  log.Clear();
  gui->CreateDialogueManager();
  // Made once: the two failed look-ups are logged at creation and not per frame.
  EXPECT_EQ(log.Text(),
            "DataLibrary - GetHeading(B):  Failed, Chat not found\n"
            "DataLibrary - GetHeading(B):  Failed, Dialogue not found\n");
  auto* fresh = static_cast<GUIDialogueManager*>(gui->GetTopLevel().GetAt(0));
  fresh->Show();
  fresh->SetLineResponse(1, "Yes", 1);
  fresh->SetLineResponse(2, "No", 2);
  log.Clear();
  for (int frame = 0; frame < 3; ++frame) FramePixel(0, 0);
  // Three frames and two response lines give two lines, not six: each bubble's miss is logged
  // once.
  EXPECT_EQ(log.Text(),
            "DataLibrary - GetHeading(B):  Failed, Bubbles not found\n"
            "DataLibrary - GetHeading(B):  Failed, Bubbles not found\n");
  fresh->Hide();
  // The fixture's library is bound back for the rest of the fixture.
  startup.Bind<gDataLibrary>(library);
}

TEST_F(GUIDialogueManagerTest, PortraitMissesRemoveThePicture) {
  Run("SetPortrait('Face') SetPortraitBackground('Sky')");
  log.Clear();
  // Both names miss, so the earlier pictures are removed and each miss logs the library's warning
  // and a scan failure.
  Run("SetPortrait('Nobody') SetPortraitBackground('Night')");
  EXPECT_EQ(window->GetPortrait(), nullptr);
  EXPECT_EQ(window->GetPortraitBackground(), nullptr);
  EXPECT_EQ(log.Text(),
            "DataLibrary:  Warning, Root/Images/Portraits/Corvella/Nobody does not exist\n"
            "Scanning for portrait FAILED\n"
            "DataLibrary:  Warning, Root/Images/Portraits/Backgrounds/Night does not exist\n"
            "Scanning for background FAILED\n");
  // With no portrait the pane shows where the face was.
  EXPECT_EQ(FramePixel(11, 393), kPane);
}

TEST_F(GUIDialogueManagerTest, LinesThroughTheScriptFunctions) {
  // Indices 12 and -1 are out of range and are ignored without a log line.
  Run("SetDialogueLine(12, 'x') SetDialogueLine(-1, 'x') SetDialogueResponse(12, 'x', 1)");
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(LineText(i), " ");
  EXPECT_EQ(log.Text(), "");

  Run("n = SetDialogueLineIncr(3, 'three') m = SetDialogueResponseIncr(n, '~BLANK', 9) "
      "k = SetDialogueLineIncr(2.9, 'two')");
  EXPECT_EQ(Number("n"), 4);
  EXPECT_EQ(Number("m"), 5);
  EXPECT_EQ(Number("k"), 3);
  EXPECT_EQ(LineText(3), "three");
  // A response with the blank marker shows a single space and keeps code 9.
  EXPECT_EQ(LineText(4), " ");
  EXPECT_EQ(window->GetResponseValue(4), 9);
  EXPECT_EQ(LineText(2), "two");

  // A line set plainly is no response any more.
  Run("SetDialogueLine(4, 'plain now')");
  EXPECT_EQ(window->GetResponseValue(4), -1);

  // 100 characters are cut to 79.
  Run("SetDialogueLine(0, string.rep('x', 100))");
  EXPECT_EQ(LineText(0), std::string(79, 'x'));

  // Extra arguments are ignored; every line is hidden.
  Run("ClearDialogue('any', 'arguments')");
  for (int32_t i = 0; i < 12; ++i) EXPECT_FALSE(window->GetLine(i)->IsVisible());
  Run("SetDialogueLine(6, 'back')");
  // Setting a line shows it again, and only that line.
  EXPECT_TRUE(window->GetLine(6)->IsVisible());
  EXPECT_FALSE(window->GetLine(5)->IsVisible());
  // An index past the lines reads -1.
  EXPECT_EQ(window->GetResponseValue(99), -1);
}

TEST_F(GUIDialogueManagerTest, FailureLines) {
  ExpectFailures({
      {"SetPortrait()", "SetPortrait:  Failed, invalid argument list\n"},
      {"SetPortrait('a', 'b')", "SetPortrait:  Failed, invalid argument list\n"},
      {"SetPortrait(nil)", "SetPortrait:  Failed, invalid argument list\n"},
      {"SetPortraitBackground()", "SetPortraitBackground:  Failed, invalid argument list\n"},
      {"SetDialogueLine(0)", "SetDialogueLine:  Failed, invalid argument list\n"},
      {"SetDialogueLine(0, nil)", "SetDialogueLine:  Failed, invalid argument list\n"},
      {"SetDialogueLineIncr(0, 'a', 1)", "SetDialogueLineIncr:  Failed, invalid argument list\n"},
      {"SetDialogueResponse(0, 'a')", "SetDialogueResponse:  Failed, invalid argument list\n"},
      {"SetDialogueResponse(0, {}, 1)", "SetDialogueResponse:  Failed, invalid argument list\n"},
      {"SetDialogueResponseIncr(0, 'a')",
       "SetDialogueResponseIncr:  Failed, invalid argument list\n"},
  });
  // With no manager bound, each function logs its own failure.
  startup.Bind<gGUIManager>(nullptr);
  ExpectFailures({
      {"SetPortrait('Face')", "SetPortrait:  Failed, manager not created\n"},
      {"ClearDialogue()", "ClearDialogue:  Failed, manager not created\n"},
      {"GetLastChatResponse()", "GetLastChatResponse:  Failed, manager not created\n"},
  });
}

// Only a dialogue window answers to "DialogueManager": a script's widget of that name, found first
// from the front, is passed over; with no dialogue window the functions say so.
TEST_F(GUIDialogueManagerTest, AScriptWidgetNamedDialogueManagerIsNotTheWindow) {
  // A plain window named DialogueManager, brought to the front so a look-up by name finds it
  // first.
  auto* impostor = Add<GUIWindow>("DialogueManager", nullptr, 0, 0, 50, 50);
  gui->BringToFront(nullptr, impostor);
  ASSERT_EQ(gui->FindGUIObject("DialogueManager"), impostor);
  // Every call reaches the real dialogue window, and nothing is logged.
  Run("SetDialogueLine(0, 'to the window') SetDialogueResponse(1, 'yes', 2) ClearDialogue() "
      "SetDialogueLine(0, 'again') r = GetLastChatResponse()");
  EXPECT_EQ(LineText(0), "again");
  EXPECT_EQ(Number("r"), -1);
  EXPECT_EQ(log.Text(), "");

  // A manager whose tree holds only a plain window named DialogueManager.
  GUIManager bare;
  startup.Bind<gGUIManager>(&bare);
  bare.GetTopLevel().AddTail("DialogueManager", new GUIWindow());
  static_cast<GUIBaseObject*>(bare.GetTopLevel().GetAt(0))->SetName("DialogueManager");
  // Each function logs FindGUIObject's not-found line before its own, so the plain window is
  // passed over despite its name.
  const char* kMissing = "FindGUIObject:  Failed, object DialogueManager not found\n";
  ExpectFailure("SetPortrait('Face')",
                std::string(kMissing) + "SetPortrait:  Failed, no Dialogue Manager found\n");
  ExpectFailure(
      "SetPortraitBackground('Sky')",
      std::string(kMissing) + "SetPortraitBackground:  Failed, no Dialogue Manager found\n");
  ExpectFailure("SetDialogueLine(0, 'a')",
                std::string(kMissing) + "SetDialogueLine:  Failed, no Dialogue Manager found\n");
  ExpectFailure(
      "SetDialogueLineIncr(0, 'a')",
      std::string(kMissing) + "SetDialogueLineIncr:  Failed, no Dialogue Manager found\n");
  ExpectFailure(
      "SetDialogueResponse(0, 'a', 1)",
      std::string(kMissing) + "SetDialogueResponse:  Failed, no Dialogue Manager found\n");
  ExpectFailure(
      "SetDialogueResponseIncr(0, 'a', 1)",
      std::string(kMissing) + "SetDialogueResponseIncr:  Failed, no Dialogue Manager found\n");
  // ClearDialogue words its failure differently from the rest.
  ExpectFailure("ClearDialogue()", std::string(kMissing) +
                                       "ClearDialogue:  Failed, could not find DialogueManager!\n");
  ExpectFailure(
      "GetLastChatResponse()",
      std::string(kMissing) + "GetLastChatResponse:  Failed, no Dialogue Manager found\n");
  // The fixture's manager is bound back.
  startup.Bind<gGUIManager>(gui);
}

}  // namespace
