#pragma once

#include <cstdint>

// The map manager's cell answer keeps each map kind's own sense (isometric maps and chunked levels:
// 1 = free; clip maps: 1 = clipped, outside 1; no map: 0), and movers written for different kinds
// read it differently. Every caller names the reading it uses. The two are not opposites: a clipped
// cell of a clip map answers 1, which both take as true. Neither normalises the answer across
// kinds.
enum class CellReading {
  // The walker's (the player's default and isometric schemes): true where it may step.
  kOneIsFree,
  // Side view, slide packages, physics items and projectiles: true where a wall stands.
  kNonZeroIsSolid,
};

// The map manager's answer at the cell, read as asked; false without a map manager.
bool ReadCell(CellReading reading, int32_t x, int32_t y, int32_t z);
