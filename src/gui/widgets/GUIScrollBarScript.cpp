// The scroll bars' script function ("GUISB_").

#include "gui/widgets/GUIScrollBarScript.h"

#include "core/script/ScriptCall.h"
#include "gui/widgets/GUIScrollBar.h"
#include "gui/widgets/GUIWidgetScript.h"

namespace {

constexpr char kNotAScrollBar[] = "Active Object was not a GUIScrollbar";
using ScrollBar = WidgetKind<GUIScrollBar, kNotAScrollBar>;

int SetScrollData(lua_State* state) {
  ScriptCall call(state, "GUISB SetScrollData");
  // Takes five arguments: four integers passed in order to SetScrollData, then a flag. BeginWidget
  // logs and answers null if the count, the GUI manager, the active object or its exact
  // GUIScrollBar type code fails.
  if (GUIScrollBar* bar = BeginWidget<ScrollBar>(call, 5)) {
    bar->SetScrollData(call.Integer(1), call.Integer(2), call.Integer(3), call.Integer(4),
                       call.Flag(5));
  }
  // Returns no values to Lua, whether or not the call went through.
  return 0;
}

const ScriptFunction kScrollBarFunctions[] = {
    ScriptEntry<SetScrollData>("GUISB_SetScrollData"),
};

}  // namespace

const ScriptFamily kGUIScrollBarFamily = {"GUIScrollBars", ScriptTiming::WithLuaManager,
                                          kScrollBarFunctions};
