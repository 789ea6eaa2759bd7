#pragma once

#include "actors/player/ControlScheme.h"

struct WalkerState;

// A scheme that walks: it steers from the player's walker state, which every walking scheme shares
// (so a change between them carries it over), and draws the movement state its flags pick.
class WalkingScheme : public ControlScheme {
 public:
  explicit WalkingScheme(WalkerState& walker) : walker(walker) {}

 protected:
  // The movement state's sprite (with slot 1's shadow when asked) through the camera; an
  // isometric camera only stores the screen position, for DrawAtStoredPosition, projected when
  // asked.
  void DrawWalking(Player& player, ImageObject* target, Camera& camera, bool projected,
                   bool shadow);

  WalkerState& walker;
};
