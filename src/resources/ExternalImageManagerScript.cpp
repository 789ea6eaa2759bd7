// The image container manager's script functions.

#include "resources/ExternalImageManagerScript.h"

#include "core/Globals.h"
#include "core/script/ScriptCall.h"
#include "resources/ExternalImageManager.h"

namespace {

// Both open functions take exactly the container's path.
template <void (ExternalImageManager::*Open)(const char*)>
int OpenContainer(lua_State* state, const char* name) {
  // Begin hands back the manager only when the call fits its expectations, filling path from the
  // call's argument; when it hands back none, nothing is opened.
  ScriptCall call(state, name);
  const char* path;
  if (ExternalImageManager* manager = call.Begin(1, gExternalImageManager, path)) {
    (manager->*Open)(path);
  }
  // Zero results go back to Lua, whether or not the open ran.
  return 0;
}

// The template argument picks which open the shared body runs; the name is the one registered for
// this function below.
int EIM_OpenFile(lua_State* state) {
  return OpenContainer<&ExternalImageManager::OpenFile>(state, "EIM_OpenFile");
}

// Same body as EIM_OpenFile; only the member run and the name given to ScriptCall differ.
int EIM_OpenFileUncompressed(lua_State* state) {
  return OpenContainer<&ExternalImageManager::OpenFileUncompressed>(state,
                                                                    "EIM_OpenFileUncompressed");
}

int EIM_CloseFile(lua_State* state) {
  ScriptCall call(state, "EIM_CloseFile");
  // Arity::Any() puts no limit on the arguments, so a close with stray arguments still closes;
  // CloseFile runs only when Begin hands back a manager.
  if (auto* manager = call.Begin(Arity::Any(), gExternalImageManager)) manager->CloseFile();
  return 0;
}

// Each entry's string matches the name its function gives ScriptCall.
const ScriptFunction kExternalImageManagerFunctions[] = {
    ScriptEntry<EIM_OpenFile>("EIM_OpenFile"),
    ScriptEntry<EIM_OpenFileUncompressed>("EIM_OpenFileUncompressed"),
    ScriptEntry<EIM_CloseFile>("EIM_CloseFile"),
};

}  // namespace

const ScriptFamily kImageContainerFamily = {"ImageContainers", ScriptTiming::WithManager,
                                            kExternalImageManagerFunctions};
