// The camera script functions.

#include "world/CameraScript.h"

#include <cstring>

#include "core/Globals.h"
#include "core/script/ScriptCall.h"
#include "world/Camera.h"
#include "world/CameraManager.h"

namespace {

int CM_AddCamera(lua_State* state) {
  ScriptCall call(state, "CM AddCamera");
  const char* name;
  // Begin takes five arguments with the first as the name and yields the manager. Arguments 2 to 5
  // are x, y, w and h. Nothing is added when Begin yields no manager.
  if (CameraManager* cameras = call.Begin(5, gCameraManager, name)) {
    cameras->AddCamera(name, call.Integer(2), call.Integer(3), call.Integer(4), call.Integer(5));
  }
  return 0;
}

int CM_RemoveCamera(lua_State* state) {
  ScriptCall call(state, "CM RemoveCamera");
  const char* name;
  if (!call.Arguments(1, name)) return 0;
  // The name is checked before the manager is looked up, so removing "Default" is refused with a
  // log line even when no manager exists.
  if (std::strcmp(name, "Default") == 0) {
    Log("CM RemoveCamera:  Cannot remove the Default Camera\n");
    return 0;
  }
  // Only the first camera of that name goes. If it was the active one, Cam_SetBoundaries fails
  // until CM_SetActiveCamera names another.
  if (CameraManager* cameras = call.Require(gCameraManager)) cameras->RemoveCamera(name);
  return 0;
}

int CM_SetActiveCamera(lua_State* state) {
  ScriptCall call(state, "CM SetActiveCamera");
  const char* name;
  CameraManager* cameras = call.Begin(1, gCameraManager, name);
  if (cameras == nullptr) return 0;
  Camera* camera = cameras->FindCamera(name);
  // An unknown name leaves the active camera as it was.
  if (camera == nullptr) return call.Fail("could not find camera %s", name);
  cameras->SetActiveCamera(camera);
  return 0;
}

int Cam_SetBoundaries(lua_State* state) {
  ScriptCall call(state, "Cam SetBoundaries");
  CameraManager* cameras = call.Begin(4, gCameraManager);
  if (cameras == nullptr) return 0;
  Camera* camera = cameras->GetActiveCamera();
  // Boundaries apply to the active camera only, never to a camera chosen by name.
  if (camera == nullptr) return call.Fail("Active Camera not set");
  camera->SetBoundaries(call.Integer(1), call.Integer(2), call.Integer(3), call.Integer(4));
  return 0;
}

const ScriptFunction kCameraFunctions[] = {
    ScriptEntry<CM_AddCamera>("CM_AddCamera"),
    ScriptEntry<CM_RemoveCamera>("CM_RemoveCamera"),
    ScriptEntry<CM_SetActiveCamera>("CM_SetActiveCamera"),
    ScriptEntry<Cam_SetBoundaries>("Cam_SetBoundaries"),
};

}  // namespace

const ScriptFamily kCameraFamily = {"Cameras", ScriptTiming::WithLuaManager, kCameraFunctions};
