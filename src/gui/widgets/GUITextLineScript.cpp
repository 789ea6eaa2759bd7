// The text widgets' script functions: the input box's ("GUIITB_"), every text line's ("GUIT_")
// and the smart text line's ("GUISTL_").

#include "gui/widgets/GUITextLineScript.h"

#include "core/script/ScriptCall.h"
#include "gui/widgets/GUIInputTextBox.h"
#include "gui/widgets/GUISmartTextLine.h"
#include "gui/widgets/GUITextLine.h"
#include "gui/widgets/GUIWidgetScript.h"

namespace {

constexpr char kNotAnInputTextBox[] = "Active Object is not a GUIInputTextBox";
constexpr char kNotASmartTextLine[] = "Active Object is not a GUISmartTextLine";
using InputTextBox = WidgetKind<GUIInputTextBox, kNotAnInputTextBox>;
using SmartTextLine = WidgetKind<GUISmartTextLine, kNotASmartTextLine>;

// "GUIT_SetString" takes the whole family of text widgets, with a line of its own.
struct AnyTextLine {
  using Widget = GUITextLine;
  static constexpr const char* kWrongType = "object is not a Text Line";
  static bool Fits(const GUIBaseObject& object) {
    // Any type code from kFirstTypeCode to kLastTypeCode inclusive fits, GUISmartTextLine's 3202
    // among them. Because SetString is virtual, a subclass's override runs.
    return object.GetType() >= GUITextLine::kFirstTypeCode &&
           object.GetType() <= GUITextLine::kLastTypeCode;
  }
};

int SetSystemData(lua_State* state) {
  // Unlike the other calls here, this one gives ScriptCall a second text: its own line for a bad
  // argument list.
  ScriptCall call(state, "GUIITB SetSystemData",
                  "GUIITB SetSystemData:  Failed, Invalid argument list\n");
  if (GUIInputTextBox* box = BeginWidget<InputTextBox>(call, 2)) {
    // Takes an integer and a flag, passed straight to the input box.
    box->SetSystemData(call.Integer(1), call.Flag(2));
  }
  return 0;
}

int SetString(lua_State* state) {
  ScriptCall call(state, "GUIT SetString");
  const char* text;
  // The one text argument is filled in by BeginWidget while it checks the count; the line is
  // touched only when every check passes.
  if (GUITextLine* line = BeginWidget<AnyTextLine>(call, 1, text)) line->SetString(text);
  return 0;
}

int WatchProperty(lua_State* state) {
  ScriptCall call(state, "GUISTL WatchProperty");
  const char* owner;
  const char* object;
  const char* property;
  // Three texts, owner, object and property, are handed on in that order to be routed.
  if (GUISmartTextLine* line = BeginWidget<SmartTextLine>(call, 3, owner, object, property)) {
    line->WatchProperty(owner, object, property);
  }
  return 0;
}

// Each Lua name pairs a prefix with its widget kind; scripts call the registered name, not the C++
// function name.
const ScriptFunction kTextLineFunctions[] = {
    ScriptEntry<SetSystemData>("GUIITB_SetSystemData"),
    ScriptEntry<SetString>("GUIT_SetString"),
    ScriptEntry<WatchProperty>("GUISTL_WatchProperty"),
};

}  // namespace

const ScriptFamily kGUITextLineFamily = {"GUITextLines", ScriptTiming::WithLuaManager,
                                         kTextLineFunctions};
