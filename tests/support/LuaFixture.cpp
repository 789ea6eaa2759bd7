/*
 * Runs test scripts through the Lua manager made by the fixture's start-up, and reads globals back
 * from that manager's state.
 */
#include "support/LuaFixture.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include "core/Globals.h"

// The comma operator appends "Lua manager" before the rows move into the start-up. Because startup
// is declared before lua, the reference binds to the manager that row made.
LuaFixture::LuaFixture(std::vector<std::string_view> rows,
                       const std::vector<std::string_view>& more)
    : startup((rows.push_back("Lua manager"), std::move(rows)), more), lua(*gLuaManager) {}

bool LuaFixture::Run(const std::string& code, int32_t scriptCode) {
  WriteScript("test.lua", code);
  return lua.ExecuteScript("test.lua", scriptCode);
}

// Clears the log first. Storing the call's result count in "results" checks that a failing call
// returns nothing as well as logging exactly the text.
void LuaFixture::ExpectFailure(const std::string& call, const std::string& logged) {
  log.Clear();
  ASSERT_TRUE(Run("results = select('#', " + call + ")")) << call;
  EXPECT_EQ(log.Text(), logged) << call;
  EXPECT_EQ(Number("results"), 0) << call;
}

double LuaFixture::Number(const char* global) {
  lua_getglobal(State(), global);
  const double number = lua_tonumber(State(), -1);
  lua_pop(State(), 1);
  return number;
}

// Pops the global after reading it, so the stack is left as it was. A number reports the type name
// "number" rather than being converted.
std::string LuaFixture::Text(const char* global) {
  lua_getglobal(State(), global);
  std::string text;
  if (lua_isnil(State(), -1)) {
    text = "<nil>";
  } else if (lua_type(State(), -1) == LUA_TSTRING) {
    text = lua_tostring(State(), -1);
  } else {
    text = luaL_typename(State(), -1);
  }
  lua_pop(State(), 1);
  return text;
}

bool LuaFixture::IsNil(const char* global) {
  lua_getglobal(State(), global);
  const bool nil = lua_isnil(State(), -1);
  lua_pop(State(), 1);
  return nil;
}
