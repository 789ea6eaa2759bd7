// The drop menus' script functions ("GUIDM_").

#include "gui/GUIDropMenuScript.h"

#include "core/script/ScriptCall.h"
#include "gui/GUIDropMenu.h"
#include "gui/GUIWidgetScript.h"

namespace {

// Argument 1, a text, becomes the new field.
void AddField(GUIDropMenu& menu, const ScriptCall& call) { menu.AddField(call.Text(1)); }
// Arguments 1 to 4 are texts, 5 an integer and 6 a flag, which matches the row's count of 6 and
// kTexts1234.
void AddEntry(GUIDropMenu& menu, const ScriptCall& call) {
  menu.AddEntry(call.Text(1), call.Text(2), call.Text(3), call.Text(4), call.Integer(5),
                call.Flag(6));
}
// Takes the same six arguments in the same order as AddEntry.
void ModifyEntry(GUIDropMenu& menu, const ScriptCall& call) {
  menu.ModifyEntry(call.Text(1), call.Text(2), call.Text(3), call.Text(4), call.Integer(5),
                   call.Flag(6));
}

// The message WidgetKind uses when the active object is not a GUIDropMenu.
constexpr char kNotADropMenu[] = "Active Object is not a GUIDropMenu";
using DropMenu = WidgetKind<GUIDropMenu, kNotADropMenu>;

constexpr char kAddField[] = "GUIDM AddField";
constexpr char kAddEntry[] = "GUIDM AddEntry";
constexpr char kModifyEntry[] = "GUIDM ModifyEntry";

// Each row pairs a script name with its message string, the DropMenu check, its argument count and
// the positions that are texts; each message differs from its script name only by a blank in place
// of the '_'.
const ScriptFunction kDropMenuFunctions[] = {
    ScriptEntry<WidgetFunction<kAddField, DropMenu, 1, kText1, AddField>>("GUIDM_AddField"),
    ScriptEntry<WidgetFunction<kAddEntry, DropMenu, 6, kTexts1234, AddEntry>>("GUIDM_AddEntry"),
    ScriptEntry<WidgetFunction<kModifyEntry, DropMenu, 6, kTexts1234, ModifyEntry>>(
        "GUIDM_ModifyEntry"),
};

}  // namespace

// Registers the table under "GUIDropMenus" with WithLuaManager timing.
const ScriptFamily kGUIDropMenuFamily = {"GUIDropMenus", ScriptTiming::WithLuaManager,
                                         kDropMenuFunctions};
