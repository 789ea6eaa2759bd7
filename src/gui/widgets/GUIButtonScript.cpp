// The buttons' script functions ("GUIB_").

#include "gui/widgets/GUIButtonScript.h"

#include "core/script/ScriptCall.h"
#include "gui/widgets/GUIButton.h"
#include "gui/widgets/GUIWidgetScript.h"

namespace {

// The error text for calls made while the active object is some other kind of widget.
constexpr char kNotAButton[] = "Active Object is not a GUIButton";
using Button = WidgetKind<GUIButton, kNotAButton>;

// Returns 0, so the Lua function gives back no values; the button changes only when BeginWidget
// yields one.
int SetImages(lua_State* state) {
  ScriptCall call(state, "GUIB SetImages");
  const char* normal;
  const char* hover;
  const char* pressed;
  // The three image names fill the three string slots in order.
  if (GUIButton* button = BeginWidget<Button>(call, 3, normal, hover, pressed)) {
    button->SetImages(normal, hover, pressed);
  }
  return 0;
}

// Argument 1 is the display value and argument 2 the draw flags.
int SetDisplayData(lua_State* state) {
  ScriptCall call(state, "GUIB SetDisplayData");
  if (GUIButton* button = BeginWidget<Button>(call, 2)) {
    button->SetDisplayData(call.Integer(1), call.Integer(2));
  }
  return 0;
}

int SetScriptData(lua_State* state) {
  ScriptCall call(state, "GUIB SetScriptData");
  const char* script;
  // The script name comes from the string slot and the script code from integer argument 2.
  if (GUIButton* button = BeginWidget<Button>(call, 2, script)) {
    button->SetScriptData(script, call.Integer(2));
  }
  return 0;
}

int SetFunctionData(lua_State* state) {
  ScriptCall call(state, "GUIB SetFunctionData");
  const char* function;
  // The single string argument names the built-in action.
  if (GUIButton* button = BeginWidget<Button>(call, 1, function)) button->SetFunction(function);
  return 0;
}

// The names that scripts call, each bound to its handler above.
const ScriptFunction kButtonFunctions[] = {
    ScriptEntry<SetImages>("GUIB_SetImages"),
    ScriptEntry<SetDisplayData>("GUIB_SetDisplayData"),
    ScriptEntry<SetScriptData>("GUIB_SetScriptData"),
    ScriptEntry<SetFunctionData>("GUIB_SetFunctionData"),
};

}  // namespace

// Registered together under "GUIButtons" at the Lua manager's timing.
const ScriptFamily kGUIButtonFamily = {"GUIButtons", ScriptTiming::WithLuaManager,
                                       kButtonFunctions};
