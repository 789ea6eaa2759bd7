/*
 * Runs one tick of overhead movement. Update picks the speed, lets the subclass's ground or air
 * step set speeds and states, clamps the z speed, moves with collision, and then lands the player.
 * Steps share state through WalkerState, so a mode change keeps jumps, toggles and bucks.
 * Direction input is turned into a facing and per-axis speed factors by one of two 3×3 tables.
 */
#include "actors/player/OverheadScheme.h"

#include <algorithm>

#include "actors/objects/ObjectManager.h"
#include "actors/player/Player.h"
#include "actors/player/WalkerState.h"
#include "core/Convert.h"
#include "core/Globals.h"

namespace {

// Close to 1/√2, so a diagonal step is about as fast as a straight one.
constexpr float kDiagonal = 0.707f;

// A facing and its speed factors for x and y.
struct Heading {
  int32_t direction;
  float x;
  float y;
};

// By vertical input (up, none, down) and horizontal input (left, none, right); the centre is no
// input. Screen axes move along the isometric projection's screen axes, world axes along x and y.
constexpr Heading kScreenAxes[3][3] = {
    {{7, -1.0f, 0.0f}, {0, -kDiagonal, -kDiagonal}, {1, 0.0f, -1.0f}},
    {{6, -kDiagonal, kDiagonal}, {-1, 0.0f, 0.0f}, {2, kDiagonal, -kDiagonal}},
    {{5, 0.0f, 1.0f}, {4, kDiagonal, kDiagonal}, {3, 1.0f, 0.0f}},
};
// In both tables directions run clockwise, from 0 for up to 7 for up-left, and -1 at the centre
// marks no input.
constexpr Heading kWorldAxes[3][3] = {
    {{7, -kDiagonal, -kDiagonal}, {0, 0.0f, -1.0f}, {1, kDiagonal, -kDiagonal}},
    {{6, -1.0f, 0.0f}, {-1, 0.0f, 0.0f}, {2, 1.0f, 0.0f}},
    {{5, -kDiagonal, kDiagonal}, {4, 0.0f, 1.0f}, {3, kDiagonal, kDiagonal}},
};

}  // namespace

void OverheadScheme::Update(Player& player) {
  Player::Motion& motion = player.GetMotion();
  ChooseSpeed(player);
  // Computed before the ground test so that a position written since the last tick is what gets
  // tested.
  player.RecomputeBounds();
  if (OnGround(player)) {
    GroundControl(player);
  } else {
    AirControl(player);
  }
  // Keeps any jump, gravity or flight speed within the walker's range before the move.
  motion.zSpeed = std::min(motion.zSpeed, walker.zSpeedMaximum);
  motion.zSpeed = std::max(motion.zSpeed, walker.zSpeedMinimum);
  player.RecomputeBounds();
  player.MoveWithCollision(motion.xSpeed, motion.ySpeed, motion.zSpeed);
  player.RecomputeBounds();
  // Landing after the move zeroes the z speed and ends every airborne state together.
  if (OnGround(player) && (walker.jumping || walker.flying || walker.falling)) {
    motion.zSpeed = 0.0f;
    walker.jumping = walker.flying = walker.falling = false;
  }
}

void OverheadScheme::Ground(Player& player, Axes table, bool canJump) {
  Player::Motion& motion = player.GetMotion();
  walker.groundTicks = WrapAdd(walker.groundTicks, 1);
  walker.idle = false;
  // With no direction held, the walk cycle restarts and the player counts as idle.
  if (!ApplyDirection(player, table)) {
    motion.walkCounter = 0;
    walker.idle = true;
  }
  // A jump can only start while no jump is running, and it is never restarted in mid-jump.
  if (canJump && player.Pressed("Jump") && !walker.jumping) {
    walker.jumping = true;
    walker.airTicks = 0;
    walker.groundTicks = 0;
    motion.zSpeed = walker.jumpSpeed;
  }
  // Runs on every ground tick, so a buck already under way keeps advancing even with no key
  // pressed.
  Buck(player);
  if (walker.idle) {
    motion.walkCounter = 0;
  } else {
    player.AdvanceWalkCounter();
  }
}

void OverheadScheme::Air(Player& player, Axes table, bool jumpStartsFlight) {
  Player::Motion& motion = player.GetMotion();
  if (walker.flying) {
    player.AdvanceWalkCounter();
    walker.hovering = false;
    if (!ApplyDirection(player, table)) walker.hovering = true;
    // The Rise and Drop keys give -1, 0 or 1 units per tick, and they replace the speed rather
    // than add to it.
    motion.zSpeed = static_cast<float>(player.Axis("Rise", "Drop"));
    if (player.Pressed("Jump")) {
      walker.flying = false;
      walker.falling = true;
    }
  } else if (walker.jumping) {
    // Gravity is added on every jumping tick; air ticks count only during a jump.
    motion.zSpeed += walker.gravity;
    walker.airTicks = WrapAdd(walker.airTicks, 1);
    walker.groundTicks = 0;
    if (jumpStartsFlight && player.Pressed("Jump")) {
      motion.zSpeed = 0.0f;
      walker.jumping = false;
      walker.flying = true;
    }
  } else if (!walker.falling) {
    // No gravity on the first tick off the ground.
    walker.falling = true;
  } else {
    motion.zSpeed += walker.gravity;
    walker.groundTicks = 0;
    if (jumpStartsFlight && player.Pressed("Jump")) {
      motion.zSpeed = 0.0f;
      walker.falling = false;
      walker.flying = true;
    }
  }
}

void OverheadScheme::ChooseSpeed(const Player& player) {
  // Each press flips a toggle once.
  if (player.Pressed("RunToggle")) walker.runToggle = !walker.runToggle;
  if (player.Pressed("TrotToggle")) walker.trotting = !walker.trotting;
  walker.currentSpeed = walker.walkSpeed;
  walker.running = false;
  // The hold runs while the toggle is off and walks while it is on.
  if (player.Held("RunHold") != walker.runToggle) {
    walker.currentSpeed = walker.runSpeed;
    walker.running = true;
  } else if (walker.trotting) {
    // Trotting applies only when the player is not running.
    walker.currentSpeed = walker.walkSpeed * WalkerState::kTrotFactor;
  }
}

bool OverheadScheme::ApplyDirection(Player& player, Axes table) {
  Player::Motion& motion = player.GetMotion();
  const int32_t vertical = player.Axis("Up", "Down");
  const int32_t horizontal = player.Axis("Left", "Right");
  // Axis gives -1, 0 or 1, so the indices are 0..2. For example, Up with Right gives [0][2]; on
  // the world axes that is facing 1 with x = 0.707 × speed and y = -0.707 × speed.
  const Heading& heading =
      (table == Axes::Screen ? kScreenAxes : kWorldAxes)[vertical + 1][horizontal + 1];
  if (heading.direction < 0) {
    motion.xSpeed = motion.ySpeed = 0.0f;
    return false;
  }
  motion.direction = heading.direction;
  motion.xSpeed = heading.x * walker.currentSpeed;
  motion.ySpeed = heading.y * walker.currentSpeed;
  return true;
}

void OverheadScheme::Buck(const Player& player) {
  // A press during a buck is ignored.
  if (player.Pressed("Buck") && !walker.bucking) {
    walker.bucking = true;
    walker.buckTick = 0;
    walker.buckPhase = 0;
  }
  if (!walker.bucking) return;
  // The kick comes at the start of the sixth phase, toward the facing, to every world object.
  if (walker.buckTick == 0 && walker.buckPhase == 5 && gObjectManager != nullptr) {
    // Facings 5 to 7 point left, and they shift the kick's origin and flip its x push.
    const bool left = player.GetDirection() > 4;
    gObjectManager->ApplyImpulse(ToInt32(player.GetXPos() + (left ? 9.0f : 90.0f)),
                                 ToInt32(player.GetYPos() + 61.0f), 2, left ? -4.0f : 4.0f, 0.0f,
                                 -5.0f);
  }
  // Each phase lasts as many ticks as its entry in kBuckPhases. With an entry of 3, ticks 1 and 2
  // return here and tick 3 moves on to the next phase; a phase outside the table moves on at once.
  ++walker.buckTick;
  const auto& phases = WalkerState::kBuckPhases;
  if (walker.buckPhase >= 0 && walker.buckPhase < static_cast<int32_t>(phases.size()) &&
      walker.buckTick < phases[walker.buckPhase]) {
    return;
  }
  ++walker.buckPhase;
  walker.buckTick = 0;
  // After the last phase the buck ends and the next press may start another.
  if (walker.buckPhase >= static_cast<int32_t>(phases.size())) {
    walker.bucking = false;
    walker.buckPhase = 0;
  }
}
