// The shooter mini-game's script functions.

#include "actors/shooter/ShooterScript.h"

#include "actors/shooter/ShooterEnemyGnatling.h"
#include "actors/shooter/ShooterMiniGameManager.h"
#include "core/Globals.h"
#include "core/script/ScriptCall.h"

namespace {

// Sets the mini-game's activity from the script's first argument, read as a flag; it returns 0
// because it pushes no results back to Lua.
int SMM_SetActivity(lua_State* state) {
  ScriptCall call(state, "SMM SetActive");
  // Begin hands back the manager only when the call can go ahead, and with no manager nothing is
  // set.
  if (ShooterMiniGameManager* shooter = call.Begin(1, gShooterMiniGameManager)) {
    shooter->SetActive(call.Flag(1));
  }
  return 0;
}

// Works whether or not the mini-game is active; the new enemy waits for it.
int SE_SpawnGnatling(lua_State* state) {
  ScriptCall call(state, "SE SpawnGnatling");
  if (ShooterMiniGameManager* shooter = call.Begin(2, gShooterMiniGameManager)) {
    // If AddEnemy cannot append the gnatling, it deletes it, so no path here leaks the new enemy.
    auto* gnatling = new ShooterEnemyGnatling();
    gnatling->Set(10, 1);
    // The two integer arguments of the script call fill the first two values of the rectangle, and
    // the other two are fixed at 22 and 18.
    gnatling->SetRect(call.Integer(1), call.Integer(2), 22, 18);
    shooter->AddEnemy("XGnatling", gnatling);
  }
  return 0;
}

// Each entry pairs a function with the Lua name it is registered under, and each Lua name is the
// same as its C++ function's name.
const ScriptFunction kShooterFunctions[] = {
    ScriptEntry<SMM_SetActivity>("SMM_SetActivity"),
    ScriptEntry<SE_SpawnGnatling>("SE_SpawnGnatling"),
};

}  // namespace

const ScriptFamily kShooterMiniGameFamily = {"ShooterMiniGame", ScriptTiming::WithManager,
                                             kShooterFunctions};
