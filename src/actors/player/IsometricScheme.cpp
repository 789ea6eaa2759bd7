/*
 * Isometric hooks: the player stands when the cell one unit below the feet (z + 1, saturating) is
 * not free. Ground steps use the table given at construction, and air steps use the screen axes,
 * with no jumping or flight.
 */
#include "actors/player/IsometricScheme.h"

#include "actors/player/Player.h"
#include "core/Convert.h"
#include "world/CellReading.h"

void IsometricScheme::Draw(Player& player, ImageObject* target, Camera& camera) {
  DrawWalking(player, target, camera, true, true);
}

bool IsometricScheme::OnGround(const Player& player) const {
  const Dimensions& box = *player.GetDimensions();
  return !ReadCell(CellReading::kOneIsFree, box.x, box.y, SaturatingAdd(box.z, 1));
}

void IsometricScheme::GroundControl(Player& player) { Ground(player, groundTable, false); }

void IsometricScheme::AirControl(Player& player) { Air(player, Axes::Screen, false); }
