// The lists' script functions ("GUIL_").

#include "gui/GUIListScript.h"

#include "core/script/ScriptCall.h"
#include "gui/GUIList.h"
#include "gui/GUIWidgetScript.h"

namespace {

// Argument 1, read as an integer, sets the list's size.
void SetListSize(GUIList& list, const ScriptCall& call) { list.SetListSize(call.Integer(1)); }
// Argument 1 is read as an integer and arguments 2 to 7 as texts, matching the row's count of 7
// and kTexts234567.
void SetListEntry(GUIList& list, const ScriptCall& call) {
  list.SetListEntry(call.Integer(1), call.Text(2), call.Text(3), call.Text(4), call.Text(5),
                    call.Text(6), call.Text(7));
}

constexpr char kNotAList[] = "Active Object is not a GUIList";
using List = WidgetKind<GUIList, kNotAList>;

constexpr char kSetListSize[] = "GUIL SetListSize";
constexpr char kSetListEntry[] = "GUIL SetListEntry";

// Each row ties a script name to its message string, the List check, its argument count and the
// positions that are texts.
const ScriptFunction kListFunctions[] = {
    ScriptEntry<WidgetFunction<kSetListSize, List, 1, kNoTexts, SetListSize>>("GUIL_SetListSize"),
    ScriptEntry<WidgetFunction<kSetListEntry, List, 7, kTexts234567, SetListEntry>>(
        "GUIL_SetListEntry"),
};

}  // namespace

// Registers the table under "GUILists" with WithLuaManager timing.
const ScriptFamily kGUIListFamily = {"GUILists", ScriptTiming::WithLuaManager, kListFunctions};
