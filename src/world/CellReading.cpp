/*
 * Reads the map manager's cell answer in the caller's chosen sense and treats a missing manager as
 * the answer 0.
 */
#include "world/CellReading.h"

#include "core/Globals.h"
#include "world/MapManager.h"

bool ReadCell(CellReading reading, int32_t x, int32_t y, int32_t z) {
  const int32_t answer = gMapManager != nullptr ? gMapManager->TestCell(x, y, z) : 0;
  return reading == CellReading::kOneIsFree ? answer == 1 : answer != 0;
}
