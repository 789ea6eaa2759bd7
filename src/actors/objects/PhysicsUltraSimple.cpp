/*
 * Moves the bound body's centre by fixed speeds each tick, and stops for good once the box leaves
 * the active camera's view.
 */
#include "actors/objects/PhysicsUltraSimple.h"

#include "core/Convert.h"
#include "core/Dimensions.h"
#include "core/Globals.h"
#include "world/Camera.h"
#include "world/CameraManager.h"

void PhysicsUltraSimple::Update() {
  if (!IsBound() || stopped != 0) return;
  body->x = ToInt32(static_cast<float>(body->x) + xSpeed);
  body->y = ToInt32(static_cast<float>(body->y) + ySpeed);
  body->z = ToInt32(static_cast<float>(body->z) + zSpeed);
  // With no camera manager or no active camera, the pack never stops on its own.
  const Camera* camera = gCameraManager != nullptr ? gCameraManager->GetActiveCamera() : nullptr;
  if (camera != nullptr && !RectOverlapsCameraView(body->Rect(), *camera)) stopped = 1;
}

PropertyRef PhysicsUltraSimple::GetSubclassPropertyAddress(const char* name, LifetimeToken owner) {
  return BasePhysicsPack::GetSubclassPropertyAddress(name, owner);
}
