/*
 * Creates, finds and destroys cameras by name or index and tracks which one is active. Removing
 * the active camera and clearing both reset the active pointer, so neither leaves it pointing at a
 * deleted camera.
 */
#include "world/CameraManager.h"

#include <cstring>

#include "world/Camera.h"

CameraManager::CameraManager(const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
  Camera* camera = AddCamera(name, x, y, w, h);
  // A null name makes AddCamera return none, so the manager then starts empty and has no active
  // camera.
  if (name != nullptr && std::strcmp(name, "Default") == 0) active = camera;
}

CameraManager::~CameraManager() { Clear(); }

Camera* CameraManager::AddCamera(const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (name == nullptr) return nullptr;
  auto* camera = new Camera(x, y, w, h);
  cameras.AddTail(name, camera);
  return camera;
}

void CameraManager::AddExistingCamera(const char* name, Camera* camera) {
  if (camera == nullptr || name == nullptr) return;
  cameras.AddTail(name, camera);
}

void CameraManager::RemoveCamera(const char* name) {
  Camera* camera = cameras.Remove(name);
  if (camera == nullptr) return;
  // The active pointer is cleared before the delete, while the two can still be compared.
  if (camera == active) active = nullptr;
  delete camera;
}

Camera* CameraManager::FindCamera(const char* name) const { return cameras.Find(name); }

Camera* CameraManager::GetCamera(int32_t index) const { return cameras.GetAt(index); }

void CameraManager::Clear() {
  // The cameras are deleted before the list is emptied, because clearing the list first would lose
  // the pointers.
  for (Camera* camera : cameras.Values()) delete camera;
  cameras.Clear();
  active = nullptr;
}
