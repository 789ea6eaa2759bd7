/*
 * Runs the player in shooter mode. Each tick turns the direction axes into a fixed speed of 3 and
 * lets the weapon keys and the mouse drive the WeaponSelector, then moves by the speeds with the
 * window as the only bound. Drawing shows the "Boosting" state and blits the sprite straight onto
 * the target.
 */
#include "actors/player/ShooterScheme.h"

#include "actors/player/Player.h"
#include "actors/shooter/ShooterInput.h"
#include "core/Convert.h"
#include "core/Globals.h"
#include "resources/ImageObject.h"
#include "world/Camera.h"

namespace {

constexpr float kShooterSpeed = 3.0f;
constexpr const char* kWeapons[] = {"Weapon1", "Weapon2", "Weapon3", "Weapon4", "Weapon5"};

// Moves by the speeds and keeps x and z inside the window.
void Move(Player::Motion& motion) {
  motion.xPos += motion.xSpeed;
  motion.zPos += motion.zSpeed;
  const float width = static_cast<float>(gScreenWidth);
  const float height = static_cast<float>(gScreenHeight);
  // Each axis is clamped into [0, size]: with a width of 640, an xPos of 642 becomes 640, and 640
  // itself stays.
  if (motion.xPos < 0.0f) {
    motion.xPos = 0.0f;
  } else if (motion.xPos >= width) {
    motion.xPos = width;
  }
  if (motion.zPos < 0.0f) {
    motion.zPos = 0.0f;
  } else if (motion.zPos >= height) {
    motion.zPos = height;
  }
}

}  // namespace

ShooterScheme::ShooterScheme(const Dimensions* box)
    : weapons(box, [](float& x, float& y) {
        if (gShooterInput != nullptr) gShooterInput->Aim(x, y);
      }) {}

void ShooterScheme::Update(Player& player) {
  Player::Motion& motion = player.GetMotion();
  // Up gives -3, since z grows downwards; Down gives +3; both or neither give 0.
  motion.zSpeed = static_cast<float>(player.Axis("Up", "Down")) * kShooterSpeed;
  // Facing is always 2 here, so Draw's animation row never changes.
  motion.direction = 2;
  // Before the move: the box shows where the tick started.
  player.RecomputeBounds();
  motion.xSpeed = static_cast<float>(player.Axis("Left", "Right")) * kShooterSpeed;
  // The lowest-numbered weapon pressed this tick wins; selections are 1-based.
  for (int32_t weapon = 0; weapon < 5; ++weapon) {
    if (!player.Pressed(kWeapons[weapon])) continue;
    weapons.Select(weapon + 1);
    break;
  }
  weapons.Tick();
  if (gShooterInput != nullptr && gShooterInput->MouseHeld()) weapons.Fire();
  Move(motion);
  player.AdvanceWalkCounter();
}

void ShooterScheme::Draw(Player& player, ImageObject* target, Camera& camera) {
  player.ShowState("Boosting", player.GetWalkCounter(), player.GetDirection());
  player.SetScreenPosition(ToInt32(player.GetXPos() - static_cast<float>(camera.GetViewX())),
                           ToInt32(player.GetZPos() - static_cast<float>(camera.GetViewY())));
  if (target == nullptr) return;
  target->SetAsTarget();
  if (ImageObject* sprite = player.GetSprite()) {
    // The sprite's top-left sits 48 left of and 75 above the stored screen position.
    sprite->DrawAt(SaturatingAdd(player.GetScreenX(), -48), SaturatingAdd(player.GetScreenY(), -75),
                   0);
  }
}
