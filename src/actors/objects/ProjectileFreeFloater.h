#pragma once

#include "actors/objects/PhysicsUltraSimple.h"
#include "actors/objects/ProjectileBase.h"

// A projectile moved by a simple pack: it flies at the speeds its creation gave it and dies once
// it has left the view.
class ProjectileFreeFloater : public ProjectileBase {
 public:
  ProjectileFreeFloater();

 private:
  PhysicsUltraSimple pack;
};
