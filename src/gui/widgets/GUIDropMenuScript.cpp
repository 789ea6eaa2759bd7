// The drop menus' script functions ("GUIDM_").

#include "gui/widgets/GUIDropMenuScript.h"

#include "core/script/ScriptCall.h"
#include "gui/widgets/GUIDropMenu.h"
#include "gui/widgets/GUIWidgetScript.h"

namespace {

// The error text used when the active object is not a drop menu.
constexpr char kNotADropMenu[] = "Active Object is not a GUIDropMenu";
using DropMenu = WidgetKind<GUIDropMenu, kNotADropMenu>;

// The single string argument is the new field's name.
int AddField(lua_State* state) {
  ScriptCall call(state, "GUIDM AddField");
  const char* field;
  if (GUIDropMenu* menu = BeginWidget<DropMenu>(call, 1, field)) menu->AddField(field);
  return 0;
}

// Adding an entry and changing one take the same six arguments.
using EntryEdit = void (GUIDropMenu::*)(const char*, const char*, const char*, const char*, int32_t,
                                        bool);
// Strings come from arguments 1 to 4 (field, entry, text, script), the code from argument 5 and
// the link flag from argument 6, and the same parsing serves both adding and changing an entry.
int EditEntry(ScriptCall& call, EntryEdit edit) {
  const char* field;
  const char* entry;
  const char* text;
  const char* script;
  if (GUIDropMenu* menu = BeginWidget<DropMenu>(call, 6, field, entry, text, script)) {
    (menu->*edit)(field, entry, text, script, call.Integer(5), call.Flag(6));
  }
  return 0;
}

// Adds through the shared parser with AddEntry as the member to call.
int AddEntry(lua_State* state) {
  ScriptCall call(state, "GUIDM AddEntry");
  return EditEntry(call, &GUIDropMenu::AddEntry);
}

// Changes through the shared parser with ModifyEntry as the member to call.
int ModifyEntry(lua_State* state) {
  ScriptCall call(state, "GUIDM ModifyEntry");
  return EditEntry(call, &GUIDropMenu::ModifyEntry);
}

// The names scripts call for drop menus.
const ScriptFunction kDropMenuFunctions[] = {
    ScriptEntry<AddField>("GUIDM_AddField"),
    ScriptEntry<AddEntry>("GUIDM_AddEntry"),
    ScriptEntry<ModifyEntry>("GUIDM_ModifyEntry"),
};

}  // namespace

// Registered under "GUIDropMenus" at the Lua manager's timing.
const ScriptFamily kGUIDropMenuFamily = {"GUIDropMenus", ScriptTiming::WithLuaManager,
                                         kDropMenuFunctions};
