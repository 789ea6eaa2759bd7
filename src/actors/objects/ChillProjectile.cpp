/*
 * Drives a projectile that slides by its horizontal speed each tick and, when it hops, falls under
 * a growing vertical speed while no cell under it is solid. After the spawn delay, each Update
 * first runs the blocker package, which is bound to the projectile's mask and box. It then moves
 * the box, and on touching a wall it runs the kill script and registers a hit.
 */
#include "actors/objects/ChillProjectile.h"

#include <cstdlib>

#include "actors/ai/AIBasePackage.h"
#include "actors/ai/AITargetBlockerPackage.h"
#include "core/Convert.h"
#include "world/CellReading.h"

namespace {

// Whether a solid cell lies on the run from first to last (inclusive) of one row or column. A
// run longer than the limit counts as none found: the map is not searched for that long.
constexpr int64_t kMaxRun = int64_t{1} << 16;

template <class Probe>
bool AnySolid(int64_t first, int64_t last, Probe probe) {
  if (last - first >= kMaxRun) return false;
  for (int64_t i = first; i <= last; ++i) {
    if (probe(static_cast<int32_t>(i))) return true;
  }
  return false;
}

int32_t Moved(int32_t value, float speed) { return ToInt32(speed + static_cast<float>(value)); }

}  // namespace

ChillProjectile::ChillProjectile(float speed)
    : hop(std::rand() % 100 < 50), horizontalSpeed(speed) {
  typeCode = ObjectType::kChillProjectile;
  targetFlags = 2;
  // A hopper starts at -3 against the 0.5 added on each falling tick.
  if (hop) verticalSpeed = -3.0f;
  blocker = std::make_unique<AITargetBlockerPackage>();
  blocker->SyncWith(&targetMask, &dimensions);
}

ChillProjectile::~ChillProjectile() = default;

bool ChillProjectile::IsStanding() const {
  const int32_t y = dimensions.maxY;
  // The bottom row is probed from one column inside the left edge to two inside the right: a box
  // from minX 0 to maxX 10 probes x 1 through 8.
  return AnySolid(int64_t{dimensions.minX} + 1, int64_t{dimensions.maxX} - 2,
                  [y](int32_t x) { return ReadCell(CellReading::kNonZeroIsSolid, x, y, 0); });
}

bool ChillProjectile::TouchesWall() const {
  const int32_t left = dimensions.minX;
  const int32_t right = dimensions.maxX;
  // Both side columns are probed over rows inset the same way as IsStanding's columns.
  return AnySolid(int64_t{dimensions.minY} + 1, int64_t{dimensions.maxY} - 2, [=](int32_t y) {
    return ReadCell(CellReading::kNonZeroIsSolid, left, y, 0) ||
           ReadCell(CellReading::kNonZeroIsSolid, right, y, 0);
  });
}

void ChillProjectile::Update() {
  if (spawnDelay > 0) {
    --spawnDelay;
    return;
  }
  blocker->Update();

  dimensions.x = Moved(dimensions.x, horizontalSpeed);
  dimensions.minX = Moved(dimensions.minX, horizontalSpeed);
  dimensions.maxX = Moved(dimensions.maxX, horizontalSpeed);

  // Once IsStanding finds ground the fall stops, but verticalSpeed keeps its value, so a later
  // fall resumes from it.
  if (hop && !IsStanding()) {
    verticalSpeed += 0.5f;
    dimensions.y = Moved(dimensions.y, verticalSpeed);
    dimensions.minY = Moved(dimensions.minY, verticalSpeed);
    dimensions.maxY = Moved(dimensions.maxY, verticalSpeed);
  }
  BoxMoved();

  // The kill script runs before the hit is registered, and the box is still finished afterwards.
  if (TouchesWall()) {
    OnKill();
    RegisterHit();
  }
  // The bounds are recomputed after the move, and BoxMoved is called again to report the rebuilt
  // box.
  RecomputeBounds(dimensions);
  BoxMoved();
}
