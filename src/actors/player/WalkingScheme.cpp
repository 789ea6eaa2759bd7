/*
 * Draws a walking scheme's player. The walker flags choose one sprite state, time and row in a
 * fixed priority: jump, fall, buck, flight, idle, then the walking gaits. The sprite is rendered
 * in that state and its screen position is stored. With map mode flag 1 drawing stops there;
 * otherwise the shadow and sprite are blitted onto the target.
 */
#include "actors/player/WalkingScheme.h"

#include "actors/player/Player.h"
#include "actors/player/WalkerState.h"
#include "core/Convert.h"
#include "resources/ImageObject.h"
#include "world/Camera.h"

namespace {

// Renders the sprite in the state the flags pick (one state flag set), on the facing's row;
// standing keeps the animation time.
void ShowMovementState(Player& player, const WalkerState& walker) {
  Player::Motion& motion = player.GetMotion();
  const char* name = "Stationary";
  int32_t time = player.GetAnimationTime();
  int32_t row = motion.direction;
  if (walker.jumping) {
    name = "Jumping";
    // The jump frame depends on the phase: 0 for the first 4 air ticks, then 1 while zSpeed < 2.7,
    // and 2 once falling faster. For example, 5 air ticks at a zSpeed of 3 give 2.
    time = walker.airTicks < 4 ? 0 : motion.zSpeed < 2.7f ? 1 : 2;
  } else if (walker.falling) {
    name = "Jumping";
    time = 2;
  } else if (walker.bucking) {
    name = "Bucking";
    time = walker.buckPhase;
    // Bucking uses two rows only: 1 for facings above 4, otherwise 0.
    row = motion.direction > 4 ? 1 : 0;
  } else if (walker.flying) {
    time = motion.walkCounter;
    name = walker.hovering ? "Hovering" : walker.running ? "Boosting" : "Flying";
  } else if (walker.idle) {
    // A landing shows a few more frames of the jump.
    if (walker.groundTicks < 4) {
      // The time stays at the current animation time; walkCounter is written here, during drawing,
      // for the ticks that follow.
      name = "Jumping";
      motion.walkCounter = 3;
    } else {
      motion.walkCounter = 0;
    }
  } else {
    time = motion.walkCounter;
    name = walker.running ? "Running" : walker.trotting ? "Trotting" : "Walking";
  }
  player.ShowState(name, time, row);
}

}  // namespace

void WalkingScheme::DrawWalking(Player& player, ImageObject* target, Camera& camera, bool projected,
                                bool shadow) {
  ShowMovementState(player, walker);
  if (target != nullptr) target->SetAsTarget();
  const float x = player.GetXPos(), y = player.GetYPos(), z = player.GetZPos();
  const auto onView = [&] {
    // Both y and z add to the vertical screen position, so depth and height share the screen's y
    // axis.
    player.SetScreenPosition(ToInt32(x - static_cast<float>(camera.GetViewX())),
                             ToInt32(y - static_cast<float>(camera.GetViewY()) + z));
  };
  if (camera.GetMapModeFlag() == 1) {
    if (projected) {
      // For example, x 100, y 50 and z -150 project to (100 - 50 + 225, -150 + 160 + 75 + 85) =
      // (275, 170).
      player.SetScreenPosition(ToInt32(x - y + 225.0f),
                               ToInt32(z + 160.0f + (x + y) * 0.5f + 85.0f));
    } else {
      onView();
    }
    // The isometric renderer draws the player between its blocks.
    return;
  }
  onView();
  if (target == nullptr) return;
  const int32_t screenX = player.GetScreenX(), screenY = player.GetScreenY();
  ImageObject* shadowImage = player.GetShadow(1);
  if (shadow && shadowImage != nullptr) {
    // screenY - z equals y minus the view's y, the floor line under the player, so the shadow
    // stays on the floor while the player is above it.
    shadowImage->DrawAt(SaturatingAdd(screenX, 34), ToInt32(static_cast<float>(screenY) - z), 0);
  }
  if (ImageObject* sprite = player.GetSprite()) {
    // The sprite is drawn after the shadow so that it covers the shadow.
    sprite->Draw(SaturatingAdd(screenX, -48), SaturatingAdd(screenY, -75));
  }
}
