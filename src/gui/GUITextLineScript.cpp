// The text widgets' script functions: the input box's ("GUIITB_"), every text line's ("GUIT_")
// and the smart text line's ("GUISTL_").

#include "gui/GUITextLineScript.h"

#include "core/script/ScriptCall.h"
#include "gui/GUIInputTextBox.h"
#include "gui/GUISmartTextLine.h"
#include "gui/GUITextLine.h"
#include "gui/GUIWidgetScript.h"

namespace {

// Argument 1 is read as an integer and argument 2 as a flag.
void SetInputSystemData(GUIInputTextBox& box, const ScriptCall& call) {
  box.SetSystemData(call.Integer(1), call.Flag(2));
}
// Argument 1 is read as text.
void SetString(GUITextLine& line, const ScriptCall& call) { line.SetString(call.Text(1)); }
// Three text arguments are passed on in order.
void WatchProperty(GUISmartTextLine& line, const ScriptCall& call) {
  line.WatchProperty(call.Text(1), call.Text(2), call.Text(3));
}

// The message given when the active object is not an input box.
constexpr char kNotAnInputTextBox[] = "Active Object is not a GUIInputTextBox";
// The message given when the active object is not a smart text line.
constexpr char kNotASmartTextLine[] = "Active Object is not a GUISmartTextLine";
using InputTextBox = WidgetKind<GUIInputTextBox, kNotAnInputTextBox>;
using SmartTextLine = WidgetKind<GUISmartTextLine, kNotASmartTextLine>;

// "GUIT_SetString" takes the whole family of text widgets, with a line of its own.
struct AnyTextLine {
  using Widget = GUITextLine;
  // This kind's own message replaces the ones the WidgetKind aliases carry.
  static constexpr const char* kWrongType = "object is not a Text Line";
  // Accepts any object whose type code lies in the inclusive range from kFirstTypeCode to
  // kLastTypeCode, rather than one exact code. Every text-line subclass whose code falls there can
  // therefore take SetString.
  static bool Fits(const GUIBaseObject& object) {
    return object.GetType() >= GUITextLine::kFirstTypeCode &&
           object.GetType() <= GUITextLine::kLastTypeCode;
  }
};

constexpr char kSetSystemData[] = "GUIITB SetSystemData";
// Passed as WidgetFunction's last parameter. Of these three functions, only SetSystemData gives
// its own message for an invalid argument list.
constexpr char kSetSystemDataInvalid[] = "GUIITB SetSystemData:  Failed, Invalid argument list\n";
constexpr char kSetString[] = "GUIT SetString";
constexpr char kWatchProperty[] = "GUISTL WatchProperty";

// Each entry gives the logged name, the widget kind, the argument count and which arguments are
// text. The text marks match the arguments each handler reads with Text.
const ScriptFunction kTextLineFunctions[] = {
    ScriptEntry<WidgetFunction<kSetSystemData, InputTextBox, 2, kNoTexts, SetInputSystemData,
                               kSetSystemDataInvalid>>("GUIITB_SetSystemData"),
    ScriptEntry<WidgetFunction<kSetString, AnyTextLine, 1, kText1, SetString>>("GUIT_SetString"),
    ScriptEntry<WidgetFunction<kWatchProperty, SmartTextLine, 3, kTexts123, WatchProperty>>(
        "GUISTL_WatchProperty"),
};

}  // namespace

const ScriptFamily kGUITextLineFamily = {"GUITextLines", ScriptTiming::WithLuaManager,
                                         kTextLineFunctions};
