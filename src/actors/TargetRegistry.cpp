/*
 * Keeps projectiles in one list per target-flag bit and answers which of them overlap a searcher's
 * rectangle. Each projectile's targetEntries counts its entries across the lists, and Register,
 * the purge and Forget keep it equal to them. Purges run only when requested and drop projectiles
 * marked hit. Searches use one grid per list, rebuilt when the list's version or the move count
 * changes, and restart after any visit that changes either.
 */
#include "actors/TargetRegistry.h"

#include <vector>

#include "actors/ProjectileBase.h"
#include "core/Globals.h"

TargetRegistry::~TargetRegistry() {
  // The global is cleared only when it points here, so destroying another registry leaves it in
  // place.
  if (gTargetRegistry == this) gTargetRegistry = nullptr;
}

void TargetRegistry::Register(const char* name, ProjectileBase* projectile) {
  if (name == nullptr || projectile == nullptr) return;
  // Flags are read once here; for example flags 5 enter the projectile in lists 0 and 2 (when
  // there are more than two) and raise targetEntries by 2.
  const int32_t flags = projectile->GetTargetFlags();
  for (int i = 0; i < kListCount; ++i) {
    if ((flags & (1 << i)) != 0) {
      lists[i].Add(name, projectile);
      ++projectile->targetEntries;
    }
  }
}

void TargetRegistry::PurgeIfRequested() {
  if (!purgeRequested) return;
  for (TargetList& list : lists) {
    list.RemoveIf([](ProjectileBase* projectile) {
      // Each removed entry lowers the count, keeping it equal to the entries left.
      if (!projectile->IsHit()) return false;
      --projectile->targetEntries;
      return true;
    });
  }
  purgeRequested = false;
}

void TargetRegistry::Forget(ProjectileBase* projectile) {
  // Most projectiles die purged; the rest stop searching once every entry of theirs is found.
  for (TargetList& list : lists) {
    // Stops once the count reaches zero, so lists after its last entry are not searched.
    if (projectile->targetEntries == 0) return;
    // Answers how many entries it removed, at most the count still to find.
    projectile->targetEntries -= list.RemoveFromHead(projectile, projectile->targetEntries);
  }
}

void TargetRegistry::ForEachOverlapping(int32_t mask, const Dimensions& searcher,
                                        const std::function<bool(ProjectileBase*)>& visit) {
  std::vector<uint32_t> candidates;
  for (int i = 0; i < kListCount; ++i) {
    if ((mask & (1 << i)) == 0) continue;
    TargetList& list = lists[i];
    TargetGrid& grid = grids[i];
    bool going = true;
    list.HoldPositions([&] {
      size_t from = 0;
      bool again = true;
      while (again) {
        again = false;
        // The grid is rebuilt only when this stamp differs from the one it was built from.
        const TargetGrid::Stamp stamp{list.GetVersion(), moves};
        const RectRecord rectangle = searcher.Rect();
        if (!grid.IsBuiltFrom(stamp)) grid.Build(list, stamp);
        grid.Candidates(rectangle, from, candidates);
        for (uint32_t position : candidates) {
          ProjectileBase* projectile = list.GetSlot(position);
          // Grid candidates are only possible overlaps; the exact rectangle test decides, and
          // empty slots are passed over.
          if (projectile == nullptr ||
              !RectOverlapsRect(projectile->GetDimensions().Rect(), rectangle)) {
            continue;
          }
          going = visit(projectile);
          // A false answer ends the whole search, lists not yet reached included.
          if (!going) return;
          // The visit may have moved the searcher or moved, added or removed projectiles: search
          // the rest again.
          from = position + 1;
          if (TargetGrid::Stamp{list.GetVersion(), moves} != stamp ||
              searcher.Rect() != rectangle) {
            again = true;
            break;
          }
        }
      }
    });
    if (!going) return;
  }
}
