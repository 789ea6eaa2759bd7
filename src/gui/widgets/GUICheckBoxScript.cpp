// The check boxes' script function ("GUICB_").

#include "gui/widgets/GUICheckBoxScript.h"

#include "core/script/ScriptCall.h"
#include "gui/widgets/GUICheckBox.h"
#include "gui/widgets/GUIWidgetScript.h"

namespace {

// The error text used when the active object is not a check box.
constexpr char kNotACheckBox[] = "Active Object is not a GUICheckBox";
using CheckBox = WidgetKind<GUICheckBox, kNotACheckBox>;

int SetFiringData(lua_State* state) {
  ScriptCall call(state, "GUICB SetFiringData");
  const char* checkScript;
  const char* uncheckScript;
  if (GUICheckBox* box =
          BeginWidget<CheckBox>(call, 4, checkScript, kSkipArgument, uncheckScript)) {
    box->SetFiringData(checkScript, call.Integer(2), uncheckScript, call.Integer(4));
  }
  return 0;
}

// The single name scripts call for check boxes.
const ScriptFunction kCheckBoxFunctions[] = {
    ScriptEntry<SetFiringData>("GUICB_SetFiringData"),
};

}  // namespace

// Registered under "GUICheckBoxes" at the Lua manager's timing.
const ScriptFamily kGUICheckBoxFamily = {"GUICheckBoxes", ScriptTiming::WithLuaManager,
                                         kCheckBoxFunctions};
