#pragma once

#include <cstdint>

// The game modes by the numbers scripts pass; each picks a control scheme. A number not named
// here plays as Default.
enum class GameMode : int32_t {
  Default = 0,
  ScreenIsometric = 1,
  SideView = 2,
  Shooter = 3,
  WorldIsometric = 100,
};
