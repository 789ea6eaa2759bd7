/*
 * A projectile with its own pack, bound to its box and angle.
 */
#include "actors/objects/ProjectileFreeFloater.h"

ProjectileFreeFloater::ProjectileFreeFloater() {
  typeCode = ObjectType::kFreeFloater;
  physics = &pack;
  pack.Bind(&dimensions, &physicsAngle);
}
