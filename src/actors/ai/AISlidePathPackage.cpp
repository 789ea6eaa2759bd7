/*
 * Each Update applies friction, gravity and speed limits, then Move steps the body pixel by pixel
 * through MoveBody, with CanMoveBy checking every step against the cell test; UpdateFinished then
 * judges rest from the speeds and landing. Until SyncWith supplies a body, Update does nothing.
 */
#include "actors/ai/AISlidePathPackage.h"

#include <algorithm>

#include "core/CollisionStepper.h"
#include "core/Convert.h"
#include "core/Dimensions.h"
#include "core/Log.h"
#include "world/CellReading.h"

namespace {

// Slides read the map's solid sense; without a map manager nothing is solid.
bool MapCellIsSolid(int32_t x, int32_t y, int32_t z) {
  return ReadCell(CellReading::kNonZeroIsSolid, x, y, z);
}

}  // namespace

AISlidePathPackage::AISlidePathPackage() : cellTest(&MapCellIsSolid) {
  typeCode = AIType::kSlidePath;
}

void AISlidePathPackage::SetCellTest(CellTest test) {
  // A null test falls back to the map's, so cellTest is never null when CanMoveBy calls it.
  cellTest = test != nullptr ? test : &MapCellIsSolid;
}

void AISlidePathPackage::SyncWith(Dimensions* newBody) {
  body = newBody;
  synced = newBody != nullptr ? 1 : 0;
  if (synced) return;
  Log("AISLPP SyncWith:  Failed, one of the pointers was invalid\n");
  Log("Dump:  %p\n", static_cast<void*>(newBody));
}

void AISlidePathPackage::SetPhysicsValues(double vx, double vy, double fx, double fy, double g) {
  velocityX = vx;
  velocityY = vy;
  frictionX = fx;
  frictionY = fy;
  gravity = g;
  stopOnLanding = 0;
  if (fx == -1.0) {
    stopOnLanding = 1;
    frictionX = 0.0;
  }
}

void AISlidePathPackage::SetSpeedLimits(double minX, double maxX, double minY, double maxY) {
  minVelocityX = minX;
  maxVelocityX = maxX;
  minVelocityY = minY;
  maxVelocityY = maxY;
}

void AISlidePathPackage::RecomputeBounds() {
  if (body != nullptr) ::RecomputeBounds(*body);
}

bool AISlidePathPackage::CanMoveBy(int32_t dx, int32_t dy) const {
  if (body == nullptr) return false;
  // The box shrinks by one pixel per side and the upper bound is exclusive: minX 10, maxX 20 and
  // dx 1 test x from 12 to 19.
  const int64_t fromX = int64_t{body->minX} + dx + 1;
  const int64_t toX = int64_t{body->maxX} + dx - 1;
  const int64_t fromY = int64_t{body->minY} + dy + 1;
  const int64_t toY = int64_t{body->maxY} + dy - 1;
  for (int64_t x = fromX; x < toX; ++x) {
    for (int64_t y = fromY; y < toY; ++y) {
      if (cellTest(static_cast<int32_t>(x), static_cast<int32_t>(y), 0)) return false;
    }
  }
  return true;
}

void AISlidePathPackage::Update() {
  if (!synced) return;
  // Friction is a fraction removed per tick: vx 10 with fx 0.1 becomes 9.
  if (velocityX != 0.0) velocityX -= velocityX * frictionX;
  if (velocityY != 0.0) velocityY -= velocityY * frictionY;
  velocityY += gravity;
  // A minimum above the maximum wins.
  velocityX = std::max(std::min(velocityX, maxVelocityX), minVelocityX);
  velocityY = std::max(std::min(velocityY, maxVelocityY), minVelocityY);
  // Bounds are refreshed first because CanMoveBy reads the box; UpdateFinished runs after Move
  // because it reads the landed flag that Move sets.
  RecomputeBounds();
  Move();
  UpdateFinished();
}

void AISlidePathPackage::UpdateFinished() {
  bool xAtRest;
  // With stop-on-landing, touching ground ends the horizontal slide outright instead of waiting
  // for friction.
  if (stopOnLanding && landed) {
    velocityX = 0.0;
    xAtRest = true;
  } else {
    xAtRest = ToInt32(velocityX) == 0;
  }
  // Without gravity the slide can come to rest in mid-air; with gravity it must also have landed
  // during this move.
  if (xAtRest && (gravity == 0.0 || landed) && ToInt32(velocityY) == 0) finished = 1;
}

void AISlidePathPackage::Move() { MoveBody(nullptr); }

void AISlidePathPackage::MoveBody(int32_t* facing) {
  if (body == nullptr) return;
  const bool bouncing = facing != nullptr;
  // Taken once before any step, so every horizontal bounce in this move writes the same value.
  const int32_t turned = bouncing && *facing == 0 ? 1 : 0;
  // Cleared each move, so landed only reports a downward block met during this move.
  landed = 0;
  const auto tryStep = [&](size_t axis, int32_t step) {
    if (axis == 0) {
      if (!CanMoveBy(step, 0)) {
        velocityX = bouncing ? -velocityX : 0.0;
        if (bouncing) *facing = turned;
        return false;
      }
      body->x = WrapAdd(body->x, step);
    } else {
      if (!CanMoveBy(0, step)) {
        if (!bouncing && step > 0) landed = 1;
        velocityY = bouncing ? -velocityY : 0.0;
        return false;
      }
      body->y = WrapAdd(body->y, step);
    }
    // Upward too: a stale box would test the same row again and rise through a ceiling.
    RecomputeBounds();
    return true;
  };
  CollisionStepper::Move<2>(
      {ToInt32(velocityX), ToInt32(velocityY)},
      {CollisionStepper::Refusal::kStopAxis, CollisionStepper::CaughtLine::kOnNextToLastPass},
      tryStep);
}
