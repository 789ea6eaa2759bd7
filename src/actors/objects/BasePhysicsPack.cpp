/*
 * Carries out one physics tick for a bound box. Update damps the horizontal speeds by ground or
 * air friction, clamps them, turns the angle by the roll, and applies gravity or the floor bounce
 * to z. It then hands the whole-pixel speeds to Move, which steps each axis a pixel at a time
 * through CollisionStepper. Before each x or y step it asks IsBoxFree, and a refused step reverses
 * and damps that axis's speed. Bind must come before Update does anything.
 */
#include "actors/objects/BasePhysicsPack.h"

#include <cmath>
#include <cstring>

#include "actors/ai/AIBasePackage.h"
#include "core/CollisionStepper.h"
#include "core/Convert.h"
#include "core/Dimensions.h"
#include "world/CellReading.h"

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
// A blocked axis bounces and stops for the tick.
constexpr CollisionStepper::Policy kStepPolicy = {CollisionStepper::Refusal::kStopAxis,
                                                  CollisionStepper::CaughtLine::kOnNextToLastPass};

// Pulls the speed toward zero by the friction without crossing it: with friction 0.3, a speed of
// 1.0 becomes 0.7 and a speed of 0.2 becomes 0.
void ApplyFriction(float& speed, float friction) {
  if (speed > friction) {
    speed -= friction;
  } else if (speed < -friction) {
    speed += friction;
  } else {
    speed = 0.0f;
  }
}

// The maximum is checked first, so a minimum above the maximum wins. The default limits of 0 and 0
// hold the speed at 0 until SetSpeedLimits widens them.
void Limit(float& speed, float minimum, float maximum) {
  if (speed > maximum) speed = maximum;
  if (speed < minimum) speed = minimum;
}

}  // namespace

void BasePhysicsPack::Bind(Dimensions* newBody, float* newAngle) {
  body = newBody;
  angle = newAngle;
}

PropertyRef BasePhysicsPack::GetSubclassPropertyAddress(const char*, LifetimeToken) {
  return PropertyRef();
}

PropertyRef BasePhysicsPack::GetPropertyAddress(const char* name, LifetimeToken owner) {
  if (name == nullptr) return PropertyRef();
  PropertyRef own = GetSubclassPropertyAddress(name, owner);
  if (own.IsAlive()) return own;
  if (std::strcmp(name, "XSpeed") == 0) return PropertyRef::Float(xSpeed, owner);
  if (std::strcmp(name, "YSpeed") == 0) return PropertyRef::Float(ySpeed, owner);
  if (std::strcmp(name, "ZSpeed") == 0) return PropertyRef::Float(zSpeed, owner);
  return PropertyRef();
}

void BasePhysicsPack::ApplyForce(float fx, float fy, float fz) {
  // A zero mass would divide by zero, so the force is dropped instead.
  if (mass == 0.0f) return;
  xSpeed += fx / mass;
  ySpeed += fy / mass;
  zSpeed += fz / mass;
}

void BasePhysicsPack::SetSpeedLimits(float minX, float maxX, float minY, float maxY, float minZ,
                                     float maxZ) {
  xMin = minX;
  xMax = maxX;
  yMin = minY;
  yMax = maxY;
  zMin = minZ;
  zMax = maxZ;
}

void BasePhysicsPack::Update() {
  if (!IsBound()) return;
  // Ground friction applies only when the box's max z is exactly 0, resting on the floor.
  const float friction = body->maxZ == 0 ? groundFriction : airFriction;
  ApplyFriction(xSpeed, friction);
  ApplyFriction(ySpeed, friction);
  Limit(xSpeed, xMin, xMax);
  Limit(ySpeed, yMin, yMax);

  // The roll is the horizontal speed's magnitude, scaled by bounce and signed by the x direction:
  // xSpeed -3 and ySpeed 4 give a roll of 5, and with bounce 0.5 the angle turns by -0.5.
  const float roll = std::sqrt(xSpeed * xSpeed + ySpeed * ySpeed);
  *angle += roll * bounce * (xSpeed < 0.0f ? -0.2f : 0.2f);

  // Above the floor (max z below 0) gravity adds to zSpeed. At or below the floor, a downward
  // speed over 1 reverses and is damped (2.0 becomes -1.0 with bounce 0.5), and a smaller downward
  // speed stops.
  if (body->maxZ < 0) {
    zSpeed += gravity;
    Limit(zSpeed, zMin, zMax);
  } else if (zSpeed > 1.0f) {
    zSpeed = -zSpeed * bounce;
  } else {
    if (zSpeed > 0.0f) zSpeed = 0.0f;
    if (zSpeed < zMin) zSpeed = zMin;
  }

  // Only one turn is added or removed per tick.
  if (*angle > kTwoPi) *angle -= kTwoPi;
  if (*angle < 0.0f) *angle += kTwoPi;
  // A speed a script made NaN would otherwise spin the angle into NaN for good.
  if (!std::isfinite(*angle)) *angle = 0.0f;
  Move();
}

void BasePhysicsPack::Move() {
  if (body == nullptr) return;
  // A refused x or y step reverses that axis's speed, damped by bounce, and returns false so the
  // stepper stops that axis for the tick; z steps are never refused.
  const auto tryStep = [this](size_t axis, int32_t step) {
    switch (axis) {
      case 0:
        if (!IsBoxFree(step, 0)) {
          xSpeed = -xSpeed * bounce;
          return false;
        }
        body->x = WrapAdd(body->x, step);
        break;
      case 1:
        // The y probe looks two pixels ahead.
        if (!IsBoxFree(0, 2 * step)) {
          ySpeed = -ySpeed * bounce;
          return false;
        }
        body->y = WrapAdd(body->y, step);
        break;
      default:
        body->z = WrapAdd(body->z, step);
        break;
    }
    // The bounds are rebuilt after each accepted pixel, so the next probe tests the moved box.
    RecomputeBounds(*body);
    return true;
  };
  CollisionStepper::Move<3>({ToInt32(xSpeed), ToInt32(ySpeed), ToInt32(zSpeed)}, kStepPolicy,
                            tryStep);
}

bool BasePhysicsPack::IsBoxFree(int32_t dx, int32_t dy) const {
  if (body == nullptr) return false;
  // Widening to 64 bits keeps an offset at the int32 edge from overflowing. With exclusive max
  // edges, a box 16 wide and 16 high probes 256 cells.
  const int64_t left = int64_t{body->minX} + dx;
  const int64_t right = int64_t{body->maxX} + dx;  // exclusive
  const int64_t top = int64_t{body->minY} + dy;
  const int64_t bottom = int64_t{body->maxY} + dy;  // exclusive
  // An empty or inverted box skips both the cap and the loops, so it counts as free.
  if (right > left && bottom > top && (right - left) * (bottom - top) > kMaxProbedCells) {
    return false;
  }
  for (int64_t x = left; x < right; ++x) {
    for (int64_t y = top; y < bottom; ++y) {
      if (ReadCell(CellReading::kNonZeroIsSolid, static_cast<int32_t>(x), static_cast<int32_t>(y),
                   0))
        return false;
    }
  }
  return true;
}
