// The buttons' script functions ("GUIB_").

#include "gui/GUIButtonScript.h"

#include "core/script/ScriptCall.h"
#include "gui/GUIButton.h"
#include "gui/GUIWidgetScript.h"

namespace {

void SetImages(GUIButton& button, const ScriptCall& call) {
  // A nil, boolean, table or missing argument reaches SetImages as none.
  button.SetImages(call.Text(1), call.Text(2), call.Text(3));
}
void SetDisplayData(GUIButton& button, const ScriptCall& call) {
  // Both values go through Integer, so missing or non-numeric arguments read as 0.
  button.SetDisplayData(call.Integer(1), call.Integer(2));
}
void SetScriptData(GUIButton& button, const ScriptCall& call) {
  button.SetScriptData(call.Text(1), call.Integer(2));
}
void SetFunction(GUIButton& button, const ScriptCall& call) { button.SetFunction(call.Text(1)); }

constexpr char kNotAButton[] = "Active Object is not a GUIButton";
using Button = WidgetKind<GUIButton, kNotAButton>;

constexpr char kSetImages[] = "GUIB SetImages";
constexpr char kSetDisplayData[] = "GUIB SetDisplayData";
constexpr char kSetScriptData[] = "GUIB SetScriptData";
constexpr char kSetFunctionData[] = "GUIB SetFunctionData";

// Each entry pairs a line label with the registered name, the argument count and the helper, in
// the order the globals are registered.
const ScriptFunction kButtonFunctions[] = {
    ScriptEntry<WidgetFunction<kSetImages, Button, 3, kTexts123, SetImages>>("GUIB_SetImages"),
    ScriptEntry<WidgetFunction<kSetDisplayData, Button, 2, kNoTexts, SetDisplayData>>(
        "GUIB_SetDisplayData"),
    ScriptEntry<WidgetFunction<kSetScriptData, Button, 2, kText1, SetScriptData>>(
        "GUIB_SetScriptData"),
    ScriptEntry<WidgetFunction<kSetFunctionData, Button, 1, kText1, SetFunction>>(
        "GUIB_SetFunctionData"),
};

}  // namespace

// The Lua manager registers these, so the globals exist from the first script.
const ScriptFamily kGUIButtonFamily = {"GUIButtons", ScriptTiming::WithLuaManager,
                                       kButtonFunctions};
