/*
 * Checks the Lua setters of eleven widget kinds by running script lines through WidgetFixture and
 * comparing what they log. The first test walks the failure checks in the order the setters make
 * them: no GUI manager, then bad argument lists, then no active object, then an active object of
 * the wrong kind. The second test builds one widget of each kind and reads back what each setter
 * stored. kValidCalls and kLabels are read at the same index, so a new function needs an entry in
 * both, in the same position.
 */
#include <gtest/gtest.h>

#include "gui/widgets/GUIButton.h"
#include "gui/widgets/GUICheckBox.h"
#include "gui/widgets/GUIColorBox.h"
#include "gui/widgets/GUIImage.h"
#include "gui/widgets/GUIInputTextBox.h"
#include "gui/widgets/GUISmartImage.h"
#include "gui/widgets/GUISmartTextLine.h"
#include "gui/widgets/GUIWindow.h"
#include "support/WidgetFixture.h"

namespace {

using GUIWidgetScriptTest = WidgetFixture;

// A valid call of each of the eleven.
const char* const kValidCalls[] = {
    "GUIB_SetImages('a', 'b', 'c')",
    "GUIB_SetDisplayData(1, 2)",
    "GUIB_SetScriptData('s.lua', 1)",
    "GUIB_SetFunctionData('Button_Hide_Parent')",
    "GUICB_SetFiringData('a.lua', 1, 'b.lua', 2)",
    "GUIColB_SetColorData(1, 2, 3, 4)",
    "GUII_SetImage('a')",
    "GUISI_SetImage('GUI', 'a', 'b')",
    "GUIITB_SetSystemData(8, 0)",
    "GUIT_SetString('a')",
    "GUISTL_WatchProperty('GUI', 'a', 'b')",
};
// Each function's name in its lines and the class its wrong-type line names.
const char* const kLabels[][2] = {
    {"GUIB SetImages:  ", "Active Object is not a GUIButton"},
    {"GUIB SetDisplayData:  ", "Active Object is not a GUIButton"},
    {"GUIB SetScriptData:  ", "Active Object is not a GUIButton"},
    {"GUIB SetFunctionData:  ", "Active Object is not a GUIButton"},
    {"GUICB SetFiringData:  ", "Active Object is not a GUICheckBox"},
    {"GUIColB SetColorData:  ", "Active Object is not a GUIColorBox"},
    {"GUII SetImage: ", "Active Object is not a GUIImage"},
    {"GUISI SetImage:  ", "Active Object is not a SmartImage"},
    {"GUIITB SetSystemData:  ", "Active Object is not a GUIInputTextBox"},
    {"GUIT SetString:  ", "object is not a Text Line"},
    {"GUISTL WatchProperty:  ", "Active Object is not a GUISmartTextLine"},
};

// The phases build on one another: the manager must be rebound before any later check can be
// reached, and the valid calls are reused for the active-object phases.
TEST_F(GUIWidgetScriptTest, EveryFailureLine) {
  // Before the GUI manager exists.
  startup.Bind<gGUIManager>(nullptr);
  // The loop bound comes from kValidCalls alone, so kLabels must have at least as many rows.
  for (size_t i = 0; i < std::size(kValidCalls); ++i) {
    // The expected text is the label prefix followed by the message; the prefix's spacing differs
    // per function (GUII uses one space, the others two).
    ExpectFailure(kValidCalls[i], std::string(kLabels[i][0]) + "Failed, manager not created\n");
  }
  // Rebinding the fixture's manager lets the later calls get past the manager check.
  startup.Bind<gGUIManager>(gui);

  // Wrong counts and texts that are not texts.
  const ScriptFailure invalid[] = {
      {"GUIB_SetImages('a', 'b')", "GUIB SetImages:  Failed, invalid argument list\n"},
      {"GUIB_SetImages('a', nil, 'c')", "GUIB SetImages:  Failed, invalid argument list\n"},
      {"GUIB_SetDisplayData(1)", "GUIB SetDisplayData:  Failed, invalid argument list\n"},
      {"GUIB_SetScriptData('s.lua')", "GUIB SetScriptData:  Failed, invalid argument list\n"},
      {"GUIB_SetScriptData(nil, 1)", "GUIB SetScriptData:  Failed, invalid argument list\n"},
      {"GUIB_SetFunctionData()", "GUIB SetFunctionData:  Failed, invalid argument list\n"},
      {"GUIB_SetFunctionData({})", "GUIB SetFunctionData:  Failed, invalid argument list\n"},
      {"GUICB_SetFiringData('a', 1, 'b')", "GUICB SetFiringData:  Failed, invalid argument list\n"},
      {"GUICB_SetFiringData('a', 1, true, 2)",
       "GUICB SetFiringData:  Failed, invalid argument list\n"},
      {"GUIColB_SetColorData(1, 2, 3)", "GUIColB SetColorData:  Failed, invalid argument list\n"},
      {"GUII_SetImage()", "GUII SetImage: Failed, invalid argument list\n"},
      {"GUII_SetImage(nil)", "GUII SetImage: Failed, invalid argument list\n"},
      {"GUISI_SetImage('GUI', 'a')", "GUISI SetImage:  Failed, invalid argument list\n"},
      {"GUIITB_SetSystemData(8)", "GUIITB SetSystemData:  Failed, Invalid argument list\n"},
      {"GUIT_SetString()", "GUIT SetString:  Failed, invalid argument list\n"},
      {"GUIT_SetString(nil)", "GUIT SetString:  Failed, invalid argument list\n"},
      {"GUISTL_WatchProperty('GUI', 'a', 'b', 'c')",
       "GUISTL WatchProperty:  Failed, invalid argument list\n"},
  };
  // No active object is set yet, so these lines show that the argument list is checked before the
  // active object. GUIITB's message is spelled with a capital "Invalid".
  ExpectFailures(invalid);

  // No active object, then an active object of another kind.
  for (size_t i = 0; i < std::size(kValidCalls); ++i) {
    ExpectFailure(kValidCalls[i], std::string(kLabels[i][0]) + "Failed, Active Object not set\n");
  }
  // The Window added next is a GUIWindow, which is none of the eleven classes, so each call fails
  // with its own wrong-type line.
  gui->SetActiveObjectList("Base");
  gui->AddToActiveList("Window", new GUIWindow());
  for (size_t i = 0; i < std::size(kValidCalls); ++i) {
    ExpectFailure(kValidCalls[i], std::string(kLabels[i][0]) + "Failed, " + kLabels[i][1] + "\n");
  }
  // The text lines' function takes every text widget, the others only their own kind.
  gui->AddToActiveList("Watch", new GUISmartTextLine());
  // The smart text line just added is now the one the calls act on, and the input text box's
  // setter still refuses it.
  ExpectFailure("GUIITB_SetSystemData(8, 0)",
                "GUIITB SetSystemData:  Failed, Active Object is not a GUIInputTextBox\n");
  // An empty log means success: GUIT_SetString accepts a GUISmartTextLine as a text widget.
  ExpectFailure("GUIT_SetString('a')", "");
}

TEST_F(GUIWidgetScriptTest, TheFunctionsReachTheirWidgets) {
  // The script written here records its name and data into "ran" when it runs, which the click
  // below checks.
  WriteRecordingScript("press.lua");
  // These give the check box its checked and unchecked pictures, so creating it logs nothing.
  Solid("Misc", "CheckBoxChecked", 4, 4, Rgba{0, 255, 0, 255});
  Solid("Misc", "CheckBoxUnchecked", 4, 4, Rgba{255, 0, 0, 255});
  gui->SetActiveObjectList("Base");
  // Each GUIOL_AddObject makes its new widget the target of the setter that follows it. The script
  // type names ('GUIInputBox', 'GUISmartText', 'GUITextLine') are not the class names.
  Run("GUIOL_AddObject('Button', 'GUIButton') GUIG_SetDimensions(0, 0, 20, 20)"
      " GUIB_SetDisplayData(5.9, 1) GUIB_SetScriptData('press.lua', 3)"
      " GUIOL_AddObject('Box', 'GUIInputBox') GUIITB_SetSystemData(-2.5, 0.5)"
      " GUIOL_AddObject('Colour', 'GUIColorBox') GUIColB_SetColorData(300, 1.9, -1, 255)"
      " GUIOL_AddObject('Line', 'GUITextLine') GUIT_SetString(12)"
      " GUIOL_AddObject('Watch', 'GUISmartText') GUISTL_WatchProperty('GUI', 'Colour', 'Red')"
      " GUIOL_AddObject('Check', 'GUICheckBox') GUICB_SetFiringData('a', 1, 'b', 2)"
      " GUIOL_AddObject('Image', 'GUIImage') GUII_SetImage('none')"
      " GUIOL_AddObject('Smart', 'GUISmartImage') GUISI_SetImage('GUI', 'Colour', 'Red')");
  // An empty log shows that every call succeeded, including GUII_SetImage with the picture name
  // 'none'.
  EXPECT_EQ(log.Text(), "");
  // The static_cast relies on the script having created a GUIButton under this name.
  auto* button = static_cast<GUIButton*>(gui->FindQuietly("Button"));
  // The display data 5.9 is stored as 5.
  EXPECT_EQ(button->GetDisplayValue(), 5);
  EXPECT_EQ(button->GetDrawFlags(), 1);
  // The click lands inside the 20 x 20 button, so it runs press.lua with the data 3.
  EXPECT_TRUE(Click(5, 5));
  EXPECT_EQ(Text("ran"), "press.lua:3 ");
  auto* box = static_cast<GUIInputTextBox*>(gui->FindQuietly("Box"));
  // A maximum of -2.5 characters ends up as 0.
  EXPECT_EQ(box->GetMaxChars(), 0);
  // The system value 0.5 still sets the flag.
  EXPECT_TRUE(box->GetSystemFlag());
  auto* colour = static_cast<GUIColorBox*>(gui->FindQuietly("Colour"));
  // The colour values are not clamped: 300 and -1 stay as given, and 1.9 becomes 1.
  EXPECT_EQ(colour->GetRed(), 300);
  EXPECT_EQ(colour->GetGreen(), 1);
  EXPECT_EQ(colour->GetBlue(), -1);
  // The number 12 is stored as the text "12".
  EXPECT_EQ(*static_cast<GUITextLine*>(gui->FindQuietly("Line"))->GetText(), "12");
  EXPECT_EQ(static_cast<GUISmartTextLine*>(gui->FindQuietly("Watch"))->GetWatchedType(), 2);
}

}  // namespace
