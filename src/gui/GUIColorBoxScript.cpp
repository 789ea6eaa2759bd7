// The colour boxes' script function ("GUIColB_").

#include "gui/GUIColorBoxScript.h"

#include "core/script/ScriptCall.h"
#include "gui/GUIColorBox.h"
#include "gui/GUIWidgetScript.h"

namespace {

// Passes script arguments 1 to 4, read as integers in that order, to the box's SetColorData.
void SetColorData(GUIColorBox& box, const ScriptCall& call) {
  box.SetColorData(call.Integer(1), call.Integer(2), call.Integer(3), call.Integer(4));
}

// WidgetKind takes this message as a template argument, which needs a constexpr array with static
// storage rather than a literal.
constexpr char kNotAColorBox[] = "Active Object is not a GUIColorBox";
using ColorBox = WidgetKind<GUIColorBox, kNotAColorBox>;

constexpr char kSetColorData[] = "GUIColB SetColorData";

// One row: the script name, the ColorBox check, an argument count of 4 matching the integers read
// above, and no text arguments.
const ScriptFunction kColorBoxFunctions[] = {
    ScriptEntry<WidgetFunction<kSetColorData, ColorBox, 4, kNoTexts, SetColorData>>(
        "GUIColB_SetColorData"),
};

}  // namespace

// Registers the table under "GUIColorBoxes" with WithLuaManager timing.
const ScriptFamily kGUIColorBoxFamily = {"GUIColorBoxes", ScriptTiming::WithLuaManager,
                                         kColorBoxFunctions};
