// The path manager's script functions.

#include "resources/PathScript.h"

#include "core/Globals.h"
#include "core/script/ScriptCall.h"
#include "resources/PathManager.h"

namespace {

using PathOperation = void (PathManager::*)(std::string_view, std::string_view);

// The four functions that take a key and a prefix (or a prefix relative to Root).
template <PathOperation Operation>
int KeyAndPrefix(ScriptCall& call) {
  // Left unset; key and prefix are read only inside the branch where Begin answered a manager.
  const char* key;
  const char* prefix;
  // The member pointer is a template argument, so each of the four wrappers below becomes its own
  // function with the call fixed at compile time.
  if (PathManager* paths = call.Begin(2, gPathManager, key, prefix)) {
    (paths->*Operation)(key, prefix);
  }
  // No results go back to Lua, whether or not the operation ran.
  return 0;
}

int Path_SetRootToLocal(lua_State* state) {
  ScriptCall call(state, "Path SetRootToLocal");
  if (PathManager* paths = call.Begin(Arity::Any(), gPathManager)) paths->SetRootToLocal();
  return 0;
}

int Path_AddPath(lua_State* state) {
  ScriptCall call(state, "Path AddPath");
  return KeyAndPrefix<&PathManager::AddPath>(call);
}

int Path_AddPathFromRoot(lua_State* state) {
  ScriptCall call(state, "Path AddPathFromRoot");
  return KeyAndPrefix<&PathManager::AddPathFromRoot>(call);
}

int Path_SetPath(lua_State* state) {
  ScriptCall call(state, "Path SetPath");
  return KeyAndPrefix<&PathManager::SetPath>(call);
}

int Path_SetPathFromRoot(lua_State* state) {
  ScriptCall call(state, "Path SetPathFromRoot");
  return KeyAndPrefix<&PathManager::SetPathFromRoot>(call);
}

int Path_GetPath(lua_State* state) {
  ScriptCall call(state, "Path GetPath");
  const char* key;
  PathManager* paths = call.Begin(1, gPathManager, key);
  if (paths == nullptr) return 0;
  // Find is used rather than BuildPath, so an absent key reaches Fail here and not the manager's
  // log.
  const std::optional<std::string> prefix = paths->Find(key);
  // The prefix text is pushed on success, and the key is named in the failure otherwise; the
  // function returns whatever the chosen call answers.
  return prefix ? call.PushText(prefix->c_str()) : call.Fail("could not find pathname %s", key);
}

// Each quoted name has an underscore where the label given to ScriptCall in that function has a
// space.
const ScriptFunction kPathFunctions[] = {
    ScriptEntry<Path_SetRootToLocal>("Path_SetRootToLocal"),
    ScriptEntry<Path_AddPath>("Path_AddPath"),
    ScriptEntry<Path_AddPathFromRoot>("Path_AddPathFromRoot"),
    ScriptEntry<Path_SetPath>("Path_SetPath"),
    ScriptEntry<Path_SetPathFromRoot>("Path_SetPathFromRoot"),
    ScriptEntry<Path_GetPath>("Path_GetPath"),
};

}  // namespace

const ScriptFamily kPathFamily = {"Paths", ScriptTiming::WithBoth, kPathFunctions};
