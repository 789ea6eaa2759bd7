/*
 * A weapon number is kept together with one cooldown counter. Select raises the counter to 180,
 * Fire raises it to 1, and Tick lowers it by one, so after each shot at least one Tick has to pass
 * before the next. Every shot is built here as a machine-gun bullet placed at the shooter's centre
 * and aimed through the callback.
 */
#include "actors/shooter/WeaponSelector.h"

#include <utility>

#include "actors/objects/ObjectManager.h"
#include "actors/shooter/ShooterMachineGunBullet.h"
#include "core/Dimensions.h"
#include "core/Globals.h"
#include "resources/DataLibrary.h"
#include "resources/ImageObject.h"

namespace {

constexpr int32_t kSelectCooldown = 180;
constexpr float kBulletSpeed = 12.0f;
constexpr const char* kShotName = "XVexmoraShot";

}  // namespace

WeaponSelector::WeaponSelector(const Dimensions* shooter, AimSource aim)
    : shooter(shooter), aim(std::move(aim)) {}

void WeaponSelector::Select(int32_t n) {
  if (n < 1 || n > 5) return;
  weapon = n;
  cooldown = kSelectCooldown;
}

void WeaponSelector::Tick() {
  if (cooldown > 0) --cooldown;
}

void WeaponSelector::Fire() {
  if (cooldown > 0 || gObjectManager == nullptr) return;
  auto* bullet = new ShooterMachineGunBullet();
  // The bullet moves in the x and z plane, so its y is kept at 0. With no shooter, it keeps its
  // default coordinates.
  if (shooter != nullptr) bullet->SetCoordinates(shooter->x, 0, shooter->z);
  cooldown = 1;
  float x = 0.0f, y = 0.0f;
  if (aim) aim(x, y);
  // When there is no aim source, x and y stay at 0, and the shot heads toward the window's corner.
  bullet->Aim(x, y, kBulletSpeed);
  if (gDataLibrary != nullptr) bullet->SetImage(gDataLibrary->FindByName<ImageObject>(kShotName));
  gObjectManager->Add(kShotName, bullet);
}
