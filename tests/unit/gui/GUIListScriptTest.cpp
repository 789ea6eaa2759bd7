/*
 * Tests the script functions of the scroll bar, the list and the drop menu: the failure line each
 * one writes, and the values each one passes to its widget. A final test takes the GUI families
 * from the program's list of families, checks their functions against the fixed table, and then
 * registers every family on a bare Lua state. It reads each family's new globals back from Lua to
 * confirm that the same names, in the same order, arrive as C functions that carry their own
 * names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <lua.hpp>
#include <span>
#include <string>
#include <vector>

#include "core/script/ScriptCall.h"
#include "gui/widgets/GUIDropMenu.h"
#include "gui/widgets/GUIList.h"
#include "gui/widgets/GUIScrollBar.h"
#include "gui/widgets/GUIScrollableWindow.h"
#include "gui/widgets/GUIWindow.h"
#include "program/ProgramScriptFamilies.h"
#include "support/WidgetFixture.h"

namespace {

using GUIListScriptTest = WidgetFixture;

// A valid call of each of the six, with its name in its lines and its wrong-type reason.
const char* const kCalls[][3] = {
    {"GUISB_SetScrollData(0, 0, 8, 100, 1)",
     "GUISB SetScrollData:  ", "Active Object was not a GUIScrollbar"},
    {"GUIL_SetListSize(3)", "GUIL SetListSize:  ", "Active Object is not a GUIList"},
    {"GUIL_SetListEntry(0, 'GUI', 'Box', 'String', 'GUI', 'Box', 'Length')",
     "GUIL SetListEntry:  ", "Active Object is not a GUIList"},
    {"GUIDM_AddField('File')", "GUIDM AddField:  ", "Active Object is not a GUIDropMenu"},
    {"GUIDM_AddEntry('File', 'Open', 'Open', 'open.lua', 1, 0)",
     "GUIDM AddEntry:  ", "Active Object is not a GUIDropMenu"},
    {"GUIDM_ModifyEntry('File', 'Open', 'Open', 'open.lua', 1, 0)",
     "GUIDM ModifyEntry:  ", "Active Object is not a GUIDropMenu"},
};

// Failures are checked in the order the functions test for them: missing manager, then argument
// list, then unset active object, then wrong widget kind. Each line is the call's prefix, then
// "Failed, ", then the reason.
TEST_F(GUIListScriptTest, EveryFailureLine) {
  startup.Bind<gGUIManager>(nullptr);
  for (const auto& call : kCalls) {
    ExpectFailure(call[0], std::string(call[1]) + "Failed, manager not created\n");
  }
  // Rebinds the fixture's manager, so every following failure comes from the calls themselves.
  startup.Bind<gGUIManager>(gui);

  // The count comes first, then the texts.
  const ScriptFailure invalid[] = {
      {"GUISB_SetScrollData(0, 0, 8, 100)",
       "GUISB SetScrollData:  Failed, invalid argument list\n"},
      {"GUISB_SetScrollData(0, 0, 8, 100, 1, 1)",
       "GUISB SetScrollData:  Failed, invalid argument list\n"},
      {"GUIL_SetListSize()", "GUIL SetListSize:  Failed, invalid argument list\n"},
      {"GUIL_SetListEntry(0, 'GUI', 'Box', 'String', 'GUI', 'Box')",
       "GUIL SetListEntry:  Failed, invalid argument list\n"},
      {"GUIL_SetListEntry(0, 'GUI', 'Box', 'String', 'GUI', 'Box', nil)",
       "GUIL SetListEntry:  Failed, invalid argument list\n"},
      {"GUIL_SetListEntry(0, {}, 'Box', 'String', 'GUI', 'Box', 'Length')",
       "GUIL SetListEntry:  Failed, invalid argument list\n"},
      {"GUIDM_AddField()", "GUIDM AddField:  Failed, invalid argument list\n"},
      {"GUIDM_AddField(nil)", "GUIDM AddField:  Failed, invalid argument list\n"},
      {"GUIDM_AddEntry('File', 'Open', 'Open', 'open.lua', 1)",
       "GUIDM AddEntry:  Failed, invalid argument list\n"},
      {"GUIDM_AddEntry('File', 'Open', 'Open', true, 1, 0)",
       "GUIDM AddEntry:  Failed, invalid argument list\n"},
      {"GUIDM_ModifyEntry('File', 'Open', 'Open', 'open.lua', 1, 0, 0)",
       "GUIDM ModifyEntry:  Failed, invalid argument list\n"},
      {"GUIDM_ModifyEntry('File', nil, 'Open', 'open.lua', 1, 0)",
       "GUIDM ModifyEntry:  Failed, invalid argument list\n"},
  };
  // Each row has exactly one fault: one argument too few or too many, or one argument of the wrong
  // type. A nil argument, such as SetListEntry's seventh, counts as a wrong type.
  ExpectFailures(invalid);

  // The manager now exists but no active object has been chosen yet.
  for (const auto& call : kCalls) {
    ExpectFailure(call[0], std::string(call[1]) + "Failed, Active Object not set\n");
  }
  gui->SetActiveObjectList("Base");
  // A scrollable window is a kind that none of the six accept, so each call writes its own reason
  // from kCalls' third column.
  gui->AddToActiveList("Window", new GUIScrollableWindow());
  for (const auto& call : kCalls) {
    ExpectFailure(call[0], std::string(call[1]) + "Failed, " + call[2] + "\n");
  }
}

TEST_F(GUIListScriptTest, TheFunctionsReachTheirWidgets) {
  // Builds four widgets in one script; each GUIOL_AddObject makes its new widget the target of the
  // calls that follow it.
  Run("GUI_SetActiveObjectList('Base')"
      " GUIOL_AddObject('Box', 'GUIInputBox') GUIT_SetString('abc')"
      " GUIOL_AddObject('Bar', 'GUIScrollBar') GUISB_SetScrollData(10.9, 20, 60.5, 8, 0)"
      " GUIOL_AddObject('Menu', 'GUIDropMenu') GUIG_SetDimensions(0, 100, 200, 0)"
      " GUIDM_AddField('File') GUIDM_AddEntry('File', 'Open', 'Open', 'open.lua', 2.7, 0.5)"
      " GUIDM_ModifyEntry('File', 'Open', 'Opened', 'opened.lua', -3.5, 0)"
      " GUIOL_AddObject('List', 'GUIList') GUIG_SetDimensions(0, 200, 100, 0)"
      " GUIL_SetListSize(-2) GUIL_SetListSize(2.9)"
      " GUIL_SetListEntry(1.5, 'GUI', 'Box', 'String', 'GUI', 'Box', 'Length')");
  // FindQuietly returns the base type; the script above decides each name's kind, which makes the
  // static_cast hold.
  auto* bar = static_cast<GUIScrollBar*>(gui->FindQuietly("Bar"));
  EXPECT_FALSE(bar->IsVertical());
  // A left edge of 10.9 and a width of 60.5 arrive as 10 and 60, so fractions are dropped; the
  // final 0 leaves the bar horizontal.
  EXPECT_EQ(bar->GetLeft(), 10);
  EXPECT_EQ(bar->GetWidth(), 60);
  EXPECT_EQ(bar->GetHighest(), 36);
  auto* menu = static_cast<GUIDropMenu*>(gui->FindQuietly("Menu"));
  const GUIDropMenuEntry* entry = menu->FindEntry("File", "Open");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(*entry->GetText(), "Opened");
  EXPECT_EQ(*entry->GetScript(), "opened.lua");
  // The modified code -3.5 arrives as -3, which truncates toward zero, and the entry keeps its
  // text and script from the modify call.
  EXPECT_EQ(entry->GetScriptCode(), -3);
  EXPECT_TRUE(entry->IsLinked());
  EXPECT_EQ(menu->GetHeight(), 36);
  auto* list = static_cast<GUIList*>(gui->FindQuietly("List"));
  // A list size of -2 followed by 2.9 leaves 2 entries, and the entry index 1.5 arrives as 1.
  EXPECT_EQ(list->GetEntryCount(), 2);
  EXPECT_EQ(list->GetHeight(), 36);
  ASSERT_NE(list->GetEntryText(1), nullptr);
  // The entry's text is the Box widget's string, which GUIT_SetString set to abc.
  EXPECT_EQ(*list->GetEntryText(1), "abc");
  EXPECT_NE(log.Text().find("Name is abc, points to "), std::string::npos);
}

// The GUI's functions in the order they are registered.
const char* const kGUIRegistration[] = {
    "GUI_HideAllObjects",
    "GUI_SetActiveObject",
    "GUI_SetActiveObjectList",
    "GUIOL_AddObject",
    "GUI_SetActiveObjectAndListFromBase",
    "GUIG_Show",
    "GUIG_Hide",
    "GUIG_Flip",
    "GUIG_SetLock",
    "GUIG_SetDimensions",
    "GUIG_SetBorderImages",
    "GUIB_SetImages",
    "GUIB_SetDisplayData",
    "GUIB_SetScriptData",
    "GUIB_SetFunctionData",
    "GUICB_SetFiringData",
    "GUIDM_AddField",
    "GUIDM_AddEntry",
    "GUIDM_ModifyEntry",
    "GUIColB_SetColorData",
    "GUII_SetImage",
    "GUISI_SetImage",
    "GUIL_SetListSize",
    "GUIL_SetListEntry",
    "GUISB_SetScrollData",
    "GUIITB_SetSystemData",
    "GUIT_SetString",
    "GUISTL_WatchProperty",
    "GUIRSW_SetBackgroundPic",
    "GUIRSW_SetWindowDimensions",
    "GUIRSW_SetPictureDimensions",
    "GUIRSW_SetWindowBorderWidth",
    "GUISW_SetBackgroundPic",
    "GUISW_SetWindowDimensions",
    "GUISW_SetPictureDimensions",
    "GUISW_SetWindowBorderWidth",
    "GUIW_SetBackgroundColor",
};

// The registration as a script sees it: the program's families registered one after another on a
// bare state, each family's new globals read from Lua once its functions are registered, every one
// a script function that carries its own name.
TEST(GUIRegistration, ReadFromLuaItIsTheWholeTableInOrder) {
  // The GUI's families: those of the program's list that hold a GUI function.
  const auto isGUI = [](const ScriptFunction& function) {
    // A function belongs to the GUI when its name appears in the fixed table, compared as a
    // string.
    return std::any_of(std::begin(kGUIRegistration), std::end(kGUIRegistration),
                       [&](const char* name) { return std::string(name) == function.name; });
  };
  std::vector<std::string> table;
  std::vector<const ScriptFamily*> guiFamilies;
  for (const ScriptFamily* family : ProgramScriptFamilies()) {
    // Once a family holds any GUI function, all of its functions join the table, so an extra
    // function in such a family breaks the equality below.
    if (std::none_of(family->functions.begin(), family->functions.end(), isGUI)) continue;
    guiFamilies.push_back(family);
    for (const ScriptFunction& function : family->functions) table.push_back(function.name);
  }
  EXPECT_EQ(table,
            std::vector<std::string>(std::begin(kGUIRegistration), std::end(kGUIRegistration)));

  lua_State* state = luaL_newstate();
  luaL_openlibs(state);
  // Lists the globals that are not in the table "seen" and adds them to it.
  ASSERT_EQ(luaL_dostring(state,
                          "seen = {} for k in pairs(_G) do seen[k] = true end seen.seen = true\n"
                          "function NewGlobals()\n"
                          "  local new = {}\n"
                          "  for k, v in pairs(_G) do\n"
                          "    if not seen[k] then\n"
                          "      seen[k] = true\n"
                          "      new[#new + 1] = k\n"
                          "    end\n"
                          "  end\n"
                          "  return new\n"
                          "end\n"),
            0);
  std::vector<std::string> registered;
  for (const ScriptFamily* family : ProgramScriptFamilies()) {
    // Only families that register with the Lua manager are registered here; the rest add no
    // globals.
    if (!family->RegistersWithLuaManager()) continue;
    RegisterScriptFunctions(state, family->functions);
    lua_getglobal(state, "NewGlobals");
    // NewGlobals returns an array of the names that appeared since its last call and marks them as
    // seen, so each family sees only its own block.
    ASSERT_EQ(lua_pcall(state, 0, 1, 0), 0);
    std::vector<std::string> block;
    for (int i = 1; i <= static_cast<int>(lua_objlen(state, -1)); ++i) {
      lua_rawgeti(state, -1, i);
      const std::string name = lua_tostring(state, -1);
      lua_pop(state, 1);
      // A registered function carries its own name (Lua's debug library cannot read a C
      // function's upvalue, so it is read here).
      lua_getglobal(state, name.c_str());
      // Pushes upvalue 1 when the global is a C function; a null result means nothing was pushed.
      const char* carried = lua_iscfunction(state, -1) ? lua_getupvalue(state, -1, 1) : nullptr;
      const bool named =
          carried != nullptr && lua_isstring(state, -1) && lua_tostring(state, -1) == name;
      // The stack holds the name array, the function and possibly its upvalue; this pops back down
      // to the array.
      lua_settop(state, carried != nullptr ? -3 : -2);
      // A name that fails the check stays in the block with a marker, so the final comparison
      // shows it.
      block.push_back(named ? name : "not a registered function: " + name);
    }
    // Pops the array of new names, leaving the stack as it was before NewGlobals was called.
    lua_pop(state, 1);
    // Within one family Lua keeps no order: the family's block is placed in the table's order.
    std::vector<std::string> ordered;
    const bool gui = std::find(guiFamilies.begin(), guiFamilies.end(), family) != guiFamilies.end();
    // Non-GUI families take no rows, so they contribute nothing to the registered list.
    for (const ScriptFunction& row : gui ? family->functions : std::span<const ScriptFunction>()) {
      const auto found = std::find(block.begin(), block.end(), row.name);
      if (found != block.end()) {
        ordered.push_back(*found);
        block.erase(found);
      }
    }
    // A GUI family must have placed every one of its new globals; leftover names mean it
    // registered something that is not one of its rows.
    EXPECT_TRUE(ordered.empty() || block.empty())
        << "a GUI family registers " << block.front() << " beside its rows";
    registered.insert(registered.end(), ordered.begin(), ordered.end());
  }
  lua_close(state);
  // Matches only when every GUI family reached Lua with all of its rows, in the table's order.
  EXPECT_EQ(registered, table);
}

}  // namespace
