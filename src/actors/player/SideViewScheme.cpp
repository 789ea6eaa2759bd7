/*
 * Runs the player in side-view mode, probing the map as a grid of (x, z) cells. Each tick picks
 * ground or air control by whether the row just below the box is free, clamps the vertical speed,
 * moves one pixel at a time through CollisionStepper, and lands if the row below is solid
 * afterwards. The speed flags and counters live in the walker state shared with the other walking
 * schemes; the double-jump flag and the air speed cap are this scheme's own. Bounds are recomputed
 * before each probe, because every probe reads the player's Dimensions.
 */
#include "actors/player/SideViewScheme.h"

#include "actors/player/Player.h"
#include "actors/player/WalkerState.h"
#include "core/CollisionStepper.h"
#include "core/Convert.h"
#include "world/CellReading.h"

namespace {

constexpr float kAirControl = 0.2f;

// Whether no cell of the line, from `from` to `to` - 1 along one axis at `at` on the other, is
// solid. Lines run in 64 bits, so a box at the int32 limits still ends.
bool LineIsFree(int32_t from, int32_t to, int32_t at, bool alongX) {
  // The range is half-open, from `from` to `to` - 1, and an empty range (from >= to) counts as
  // free.
  for (int64_t i = from; i < to; ++i) {
    const int32_t cell = static_cast<int32_t>(i);
    const int32_t x = alongX ? cell : at;
    const int32_t y = alongX ? at : cell;
    if (ReadCell(CellReading::kNonZeroIsSolid, x, y, 0)) return false;
  }
  return true;
}

bool IsFreeBelow(const Dimensions& dimensions) {
  // This probes the row one below maxZ, across minX to maxX - 1.
  return LineIsFree(dimensions.minX, dimensions.maxX, SaturatingAdd(dimensions.maxZ, 1), true);
}

bool IsFreeAbove(const Dimensions& dimensions) {
  return LineIsFree(dimensions.minX, dimensions.maxX, SaturatingAdd(dimensions.minZ, -1), true);
}

bool IsFreeLeft(const Dimensions& dimensions) {
  return LineIsFree(dimensions.minZ, dimensions.maxZ, SaturatingAdd(dimensions.minX, -1), false);
}

bool IsFreeRight(const Dimensions& dimensions) {
  return LineIsFree(dimensions.minZ, dimensions.maxZ, SaturatingAdd(dimensions.maxX, 1), false);
}

}  // namespace

void SideViewScheme::Update(Player& player) {
  Player::Motion& motion = player.GetMotion();
  // Here the toggles only switch on.
  if (player.Pressed("RunToggle")) walker.runToggle = true;
  if (player.Pressed("TrotToggle")) walker.trotting = true;
  walker.currentSpeed = walker.walkSpeed;
  // Running happens when RunHold and the run toggle differ. With the toggle off, holding RunHold
  // runs at 5. With it on, holding RunHold drops back to the trot or the walk.
  if (player.Held("RunHold") != walker.runToggle) {
    walker.currentSpeed = walker.runSpeed;
  } else if (walker.trotting) {
    // A trot is 2.2 * 1.35 = 2.97.
    walker.currentSpeed = walker.walkSpeed * WalkerState::kTrotFactor;
  }
  // The side view has no depth axis, so y is pinned to 0 every tick.
  motion.yPos = 0.0f;
  // Only facings 2 (moving +x) and 6 (moving -x) are used here; any other facing becomes 2.
  if (motion.direction != 2 && motion.direction != 6) motion.direction = 2;
  player.RecomputeBounds();
  if (IsFreeBelow(*player.GetDimensions())) {
    AirControl(player);
  } else {
    GroundControl(player);
  }
  // A jump's -10 is held to the minimum in the same tick.
  if (motion.zSpeed > walker.zSpeedMaximum) {
    motion.zSpeed = walker.zSpeedMaximum;
  } else if (motion.zSpeed < walker.zSpeedMinimum) {
    motion.zSpeed = walker.zSpeedMinimum;
  }
  player.RecomputeBounds();
  MoveWithCollision(player, motion.xSpeed, motion.zSpeed);
  player.RecomputeBounds();
  // On landing, a solid row under the box after the move clears the vertical speed and the jump,
  // fall and double-jump flags.
  if (!IsFreeBelow(*player.GetDimensions())) {
    motion.zSpeed = 0.0f;
    doubleJump = walker.jumping = walker.falling = false;
  }
}

void SideViewScheme::GroundControl(Player& player) {
  Player::Motion& motion = player.GetMotion();
  walker.groundTicks = WrapAdd(walker.groundTicks, 1);
  const int32_t horizontal = player.Axis("Left", "Right");
  // Releasing the keys stops the player at once and resets the walk cycle; there is no
  // deceleration.
  if (horizontal == 0) {
    motion.xSpeed = 0.0f;
    motion.walkCounter = 0;
  } else if (horizontal < 0) {
    motion.direction = 6;
    motion.xSpeed = -walker.currentSpeed;
  } else {
    motion.direction = 2;
    motion.xSpeed = walker.currentSpeed;
  }
  // The jump gives a zSpeed of 2 * -5 = -10. airSpeedCap records the take-off speed (for example
  // 2.97 for a trot), and steering in the air cannot exceed it.
  if (player.Pressed("Jump") && !walker.jumping) {
    walker.jumping = true;
    walker.airTicks = 0;
    walker.groundTicks = 0;
    motion.zSpeed = 2.0f * walker.jumpSpeed;
    airSpeedCap = walker.currentSpeed;
  }
  if (!walker.idle) player.AdvanceWalkCounter();
}

void SideViewScheme::AirControl(Player& player) {
  Player::Motion& motion = player.GetMotion();
  // Flying is cleared on every airborne tick, so a flight carried over from another walking mode
  // ends once airborne here.
  walker.flying = false;
  motion.zSpeed += walker.gravity;
  // A Jump press in the air gives the same -10 impulse once per airborne spell, since doubleJump
  // resets only on landing. Walking off a ledge without jumping also leaves it available.
  if (player.Pressed("Jump") && !doubleJump) {
    walker.jumping = true;
    doubleJump = true;
    walker.airTicks = 0;
    walker.groundTicks = 0;
    motion.zSpeed = 2.0f * walker.jumpSpeed;
  } else if (walker.jumping) {
    walker.airTicks = WrapAdd(walker.airTicks, 1);
    walker.groundTicks = 0;
    const int32_t horizontal = player.Axis("Left", "Right");
    if (horizontal < 0) {
      if (motion.direction == 2 && motion.xSpeed <= 0.0f) motion.direction = 6;
      motion.xSpeed -= kAirControl;
    } else if (horizontal > 0) {
      if (motion.direction == 6 && motion.xSpeed > 0.0f) motion.direction = 2;
      motion.xSpeed += kAirControl;
    }
  } else if (walker.falling) {
    walker.groundTicks = 0;
  }
  // Walking off a ledge before any jump drops straight down: the cap is 0 then.
  if (motion.xSpeed > airSpeedCap) {
    motion.xSpeed = airSpeedCap;
  } else if (motion.xSpeed < -airSpeedCap) {
    motion.xSpeed = -airSpeedCap;
  }
}

void SideViewScheme::MoveWithCollision(Player& player, float xs, float zs) {
  Player::Motion& motion = player.GetMotion();
  const Dimensions& box = *player.GetDimensions();
  // Each one-pixel step first probes the column or row the box would enter. A refused step is
  // dropped; otherwise the position moves and the box is rebuilt, so the next probe sees the new
  // box.
  const auto tryStep = [&](size_t axis, int32_t step) {
    const bool free = axis == 0 ? (step > 0 ? IsFreeRight(box) : IsFreeLeft(box))
                                : (step > 0 ? IsFreeBelow(box) : IsFreeAbove(box));
    if (!free) return false;
    (axis == 0 ? motion.xPos : motion.zPos) += static_cast<float>(step);
    player.RecomputeBounds();
    return true;
  };
  // SplitX and SplitZ turn the speeds into whole pixels for this tick and carry the remaining
  // fraction to the next tick.
  CollisionStepper::Move<2>({player.SplitX(xs), player.SplitZ(zs)}, Player::kStepPolicy, tryStep);
}

void SideViewScheme::Draw(Player& player, ImageObject* target, Camera& camera) {
  // This draws with no projection and no shadow.
  DrawWalking(player, target, camera, false, false);
}
