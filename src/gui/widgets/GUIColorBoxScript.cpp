// The colour boxes' script function ("GUIColB_").

#include "gui/widgets/GUIColorBoxScript.h"

#include "core/script/ScriptCall.h"
#include "gui/widgets/GUIColorBox.h"
#include "gui/widgets/GUIWidgetScript.h"

namespace {

// The error text used when the active object is not a colour box.
constexpr char kNotAColorBox[] = "Active Object is not a GUIColorBox";
using ColorBox = WidgetKind<GUIColorBox, kNotAColorBox>;

// Arguments 1 to 4 are red, green, blue and alpha, stored as given; the masking happens only when
// drawing.
int SetColorData(lua_State* state) {
  ScriptCall call(state, "GUIColB SetColorData");
  if (GUIColorBox* box = BeginWidget<ColorBox>(call, 4)) {
    box->SetColorData(call.Integer(1), call.Integer(2), call.Integer(3), call.Integer(4));
  }
  return 0;
}

// The single name scripts call for colour boxes.
const ScriptFunction kColorBoxFunctions[] = {
    ScriptEntry<SetColorData>("GUIColB_SetColorData"),
};

}  // namespace

// Registered under "GUIColorBoxes" at the Lua manager's timing.
const ScriptFamily kGUIColorBoxFamily = {"GUIColorBoxes", ScriptTiming::WithLuaManager,
                                         kColorBoxFunctions};
