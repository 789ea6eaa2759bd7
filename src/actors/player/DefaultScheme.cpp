/*
 * Default mode's hooks: the player stands whenever z is 0 or more, both steps use the world axes,
 * and a jump may turn into flight.
 */
#include "actors/player/DefaultScheme.h"

#include "actors/player/Player.h"

void DefaultScheme::Draw(Player& player, ImageObject* target, Camera& camera) {
  DrawWalking(player, target, camera, false, true);
}

bool DefaultScheme::OnGround(const Player& player) const { return player.GetZPos() >= 0.0f; }

void DefaultScheme::GroundControl(Player& player) { Ground(player, Axes::World, true); }

void DefaultScheme::AirControl(Player& player) { Air(player, Axes::World, true); }
