#pragma once

#include <cstdint>

class Camera;
class ImageObject;
class Player;

// One way of steering the player, picked by its game mode: each reads the player's actions, moves
// it and says how it is drawn. A scheme keeps the state only it uses; the walking schemes share
// the player's WalkerState, and every scheme moves the player's position, speeds, facing and walk
// cycle, so a change of mode carries those over.
class ControlScheme {
 public:
  virtual ~ControlScheme() = default;

  // One tick of input and movement.
  virtual void Update(Player& player) = 0;
  // Through the camera, which is never none.
  virtual void Draw(Player& player, ImageObject* target, Camera& camera) = 0;
  // How far ahead of its centre a walker's step tests the cell it enters.
  virtual int32_t GetProbe() const { return 16; }
  // Whether the player flies over the map in window pixels instead of walking in it.
  virtual bool DrawsOverTheMap() const { return false; }
};
