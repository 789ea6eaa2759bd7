/*
 * Keeps seven lists of projectile pointers, one per target-flag bit, and counts in each
 * projectile's targetEntries how many entries it has across them: Register raises the count, while
 * purges and Forget lower it. Hit projectiles wait in hitListed until PurgeIfRequested removes all
 * of them in one pass per list. ForEachOverlapping searches each selected list through its
 * TargetGrid. The grid is rebuilt when the list version or the move count no longer matches its
 * stamp, and a search restarts after any visit that changes either of them or the searcher's box.
 */
#include "actors/objects/TargetRegistry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "actors/objects/ProjectileBase.h"
#include "core/Globals.h"

// Clears the global only while it still points here, so destroying some other registry leaves the
// current one in place.
TargetRegistry::~TargetRegistry() {
  if (gTargetRegistry == this) gTargetRegistry = nullptr;
}

void TargetRegistry::Register(const char* name, ProjectileBase* projectile) {
  if (name == nullptr || projectile == nullptr) return;
  const int32_t flags = projectile->GetTargetFlags();
  for (int i = 0; i < kListCount; ++i) {
    if ((flags & (1 << i)) != 0) {
      lists[i].Add(name, projectile);
      // The count tells Forget how many entries it must find, and lets it stop as soon as it has
      // found them all.
      ++projectile->targetEntries;
    }
  }
  // This queues the projectile without setting purgeRequested, so it leaves only with the next
  // purge that a NoteHit asks for.
  if (projectile->IsHit()) NoteListedHit(projectile);
}

void TargetRegistry::NoteHit(ProjectileBase* projectile) {
  purgeRequested = true;
  NoteListedHit(projectile);
}

void TargetRegistry::NoteListedHit(ProjectileBase* projectile) {
  // A projectile with no entries has nothing to purge, so the queue holds only listed ones.
  if (projectile->targetEntries > 0) hitListed.push_back(projectile);
}

void TargetRegistry::PurgeIfRequested() {
  if (!purgeRequested) return;
  // Sorted so that binary_search can confirm a hit; std::less<> gives a total order on pointers.
  std::sort(hitListed.begin(), hitListed.end(), std::less<>());
  // The hit addresses hashed to bits: an entry whose bit is clear was not hit, and only the few
  // others are looked up.
  std::array<uint64_t, 16> filter{};
  const auto bit = [](const ProjectileBase* projectile) {
    const uint64_t address = reinterpret_cast<uintptr_t>(projectile);
    // Drops the low 6 address bits, multiplies, and keeps the top 10 bits of the 64, giving
    // 0..1023; that is the 16 words of 64 bits in the filter. For example, bit 700 lands in
    // filter[10] at bit 60.
    return static_cast<size_t>((address >> 6) * 0x9E3779B97F4A7C15u >> 54);
  };
  for (const ProjectileBase* projectile : hitListed) {
    filter[bit(projectile) / 64] |= uint64_t{1} << (bit(projectile) % 64);
  }
  for (TargetList& list : lists) {
    list.RemoveIf([&](ProjectileBase* projectile) {
      const size_t at = bit(projectile);
      // A clear bit proves the projectile was not hit and skips the search. A set bit may come
      // from another address, so the sorted search decides.
      if ((filter[at / 64] >> (at % 64) & 1) == 0 ||
          !std::binary_search(hitListed.begin(), hitListed.end(), projectile, std::less<>())) {
        return false;
      }
      // Lowered for each removed entry, so a later Forget looks only for the entries that remain.
      --projectile->targetEntries;
      return true;
    });
  }
  hitListed.clear();
  purgeRequested = false;
}

void TargetRegistry::Forget(ProjectileBase* projectile) {
  // Its address may be reused before the next purge.
  if (projectile->IsHit()) std::erase(hitListed, projectile);
  // Most projectiles die purged; the rest stop searching once every entry of theirs is found.
  for (TargetList& list : lists) {
    // Each list's removal is given the number of entries still outstanding, and the number it took
    // is subtracted.
    if (projectile->targetEntries == 0) return;
    projectile->targetEntries -= list.RemoveFromHead(projectile, projectile->targetEntries);
  }
}

void TargetRegistry::ForEachOverlapping(int32_t mask, const Dimensions& searcher,
                                        const std::function<bool(ProjectileBase*)>& visit) {
  // Reused across lists and passes so the buffer's storage is kept.
  std::vector<uint32_t> candidates;
  for (int i = 0; i < kListCount; ++i) {
    if ((mask & (1 << i)) == 0) continue;
    TargetList& list = lists[i];
    TargetGrid& grid = grids[i];
    bool going = true;
    list.HoldPositions([&] {
      // Positions below `from` were already visited in this list, so a restarted pass resumes just
      // after the last visit.
      size_t from = 0;
      bool again = true;
      while (again) {
        again = false;
        const TargetGrid::Stamp stamp{list.GetVersion(), moves};
        const RectRecord rectangle = searcher.Rect();
        // A stale grid is rebuilt before it is read, so candidates always come from boxes that
        // match the current stamp.
        if (!grid.IsBuiltFrom(stamp)) grid.Build(list, stamp);
        grid.Candidates(rectangle, from, candidates);
        for (uint32_t position : candidates) {
          ProjectileBase* projectile = list.GetSlot(position);
          // The grid answers from its copied boxes; the slot and the live box are checked again
          // before any visit.
          if (projectile == nullptr ||
              !RectOverlapsRect(projectile->GetDimensions().Rect(), rectangle)) {
            continue;
          }
          going = visit(projectile);
          if (!going) return;
          // The visit may have moved the searcher or moved, added or removed projectiles: search
          // the rest again.
          from = position + 1;
          // For example, if the visit at position 4 moves a box, `moves` grows and the stamp
          // differs. The next pass then rebuilds the grid and searches from position 5.
          if (TargetGrid::Stamp{list.GetVersion(), moves} != stamp ||
              searcher.Rect() != rectangle) {
            again = true;
            break;
          }
        }
      }
    });
    // A false answer ends the search over all the remaining lists, not just this one.
    if (!going) return;
  }
}
