// The timer manager's script functions.

#include "core/TimerScript.h"

#include "core/Globals.h"
#include "core/TimerManager.h"
#include "core/script/ScriptCall.h"

namespace {

int TimerManager_AddTimer(lua_State* state) {
  ScriptCall call(state, "TimerManager AddTimer");
  const char* name;
  TimerManager* timers = call.Begin(2, gTimerManager, name);
  // Begin reads the name from argument 1, and argument 2 is the counter's start value.
  if (timers != nullptr) timers->AddTimer(name, call.Integer(2));
  return 0;
}

int TimerManager_GetTimer(lua_State* state) {
  ScriptCall call(state, "TimerManager GetTimer");
  const char* name;
  TimerManager* timers = call.Begin(1, gTimerManager, name);
  // With no manager the function returns no values to Lua, not the -700 that an unknown name
  // gives.
  return timers != nullptr ? call.Push(timers->GetTimer(name)) : 0;
}

int TimerManager_DelTimer(lua_State* state) {
  ScriptCall call(state, "TimerManager DelTimer");
  const char* name;
  // A missing manager and a name that no counter holds both leave the counters unchanged.
  if (TimerManager* timers = call.Begin(1, gTimerManager, name)) timers->DelTimer(name);
  return 0;
}

// The Lua-side names of the three functions, which are registered together as one family.
const ScriptFunction kTimerFunctions[] = {
    ScriptEntry<TimerManager_AddTimer>("TimerManager_AddTimer"),
    ScriptEntry<TimerManager_GetTimer>("TimerManager_GetTimer"),
    ScriptEntry<TimerManager_DelTimer>("TimerManager_DelTimer"),
};

}  // namespace

const ScriptFamily kTimerFamily = {"Timers", ScriptTiming::WithManager, kTimerFunctions};
