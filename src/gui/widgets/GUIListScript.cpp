// The lists' script functions ("GUIL_").

#include "gui/widgets/GUIListScript.h"

#include "core/script/ScriptCall.h"
#include "gui/widgets/GUIList.h"
#include "gui/widgets/GUIWidgetScript.h"

namespace {

constexpr char kNotAList[] = "Active Object is not a GUIList";
using List = WidgetKind<GUIList, kNotAList>;

int SetListSize(lua_State* state) {
  ScriptCall call(state, "GUIL SetListSize");
  // The size is read from argument 1 and applied only when BeginWidget yields a list.
  if (GUIList* list = BeginWidget<List>(call, 1)) list->SetListSize(call.Integer(1));
  return 0;
}

int SetListEntry(lua_State* state) {
  ScriptCall call(state, "GUIL SetListEntry");
  // The routes of the entry's name and of its value: owner, object, property.
  const char* name[3];
  const char* value[3];
  // The index's place is skipped here and read as an integer below; the six strings fill the name
  // route and then the value route, each as owner, object, property.
  if (GUIList* list = BeginWidget<List>(call, 7, kSkipArgument, name[0], name[1], name[2], value[0],
                                        value[1], value[2])) {
    list->SetListEntry(call.Integer(1), name[0], name[1], name[2], value[0], value[1], value[2]);
  }
  return 0;
}

// Each entry binds a script name to one of the functions above.
const ScriptFunction kListFunctions[] = {
    ScriptEntry<SetListSize>("GUIL_SetListSize"),
    ScriptEntry<SetListEntry>("GUIL_SetListEntry"),
};

}  // namespace

const ScriptFamily kGUIListFamily = {"GUILists", ScriptTiming::WithLuaManager, kListFunctions};
