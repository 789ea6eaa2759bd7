#pragma once

#include "actors/player/WalkingScheme.h"

// The two direction tables the overhead schemes steer by: along the isometric projection's screen
// axes, or along the world's x and y.
enum class Axes { Screen, World };

// What the schemes that look down on the map (the default and isometric ones) share: speed from
// the toggles and holds, a ground step (walk, buck, perhaps jump) and an air step (jump, fall,
// perhaps fly), then the move with collision and the landing.
class OverheadScheme : public WalkingScheme {
 public:
  using WalkingScheme::WalkingScheme;

  void Update(Player& player) override;

 protected:
  // Whether the player stands on something this tick.
  virtual bool OnGround(const Player& player) const = 0;
  virtual void GroundControl(Player& player) = 0;
  virtual void AirControl(Player& player) = 0;

  // The ground step; only the default scheme jumps.
  void Ground(Player& player, Axes table, bool canJump);
  // The air step; only the default scheme starts flight from a jump or a fall.
  void Air(Player& player, Axes table, bool jumpStartsFlight);

 private:
  // The walk, trot or run speed from the toggles and the hold.
  void ChooseSpeed(const Player& player);
  // Facing and speeds for the direction input by one of the tables; false for no input (the
  // speeds are then 0 and the facing stays).
  bool ApplyDirection(Player& player, Axes table);
  // Starts a buck on "Buck" and runs its phases; the sixth kicks toward the facing.
  void Buck(const Player& player);
};
