#include "core/SlabPool.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__linux__) && !defined(QM_SLAB_PLAIN_HEAP)
#include <sys/mman.h>
#define QM_SLAB_HUGE_PAGES 1
#endif

namespace {

// Slots are whole cache lines, so no two objects share one.
constexpr std::size_t kLine = 64;
// Unused where sanitizers take every block from the plain heap.
[[maybe_unused]] constexpr std::size_t kChunkBytes = 64 * 1024;
// Larger objects are few: they stay on the heap.
[[maybe_unused]] constexpr std::size_t kLargestSlot = 2048;

std::size_t SlotSize(std::size_t size) {
  return (std::max<std::size_t>(size, 1) + kLine - 1) / kLine * kLine;
}

[[maybe_unused]] constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;
// Chunks lie on multiples of their size, so a block's chunk is its address rounded down.
static_assert(kRegionBytes % kChunkBytes == 0);

[[maybe_unused]] std::byte* ChunkOf(std::byte* block) {
  return reinterpret_cast<std::byte*>(reinterpret_cast<std::uintptr_t>(block) &
                                      ~std::uintptr_t{kChunkBytes - 1});
}

// Chunks are cut from 2 MiB regions aligned so the kernel can back each with one huge page:
// a crowd of twenty thousand walks some 40 MB of slots, and with small pages most of its cache
// misses also miss the page-table cache. Every pool shares the regions; a region whose chunks
// are all back is returned to the system.
class ChunkArena {
 public:
  static ChunkArena& Get() {
    // Never destroyed, like the pools that use it.
    static ChunkArena* arena = new ChunkArena();
    return *arena;
  }

  std::byte* Take() {
    for (Region& region : regions) {
      if (region.freeMask != 0) return TakeFrom(region);
    }
    regions.reserve(regions.size() + 1);
    regions.push_back({MapRegion(), kAllFree});
    return TakeFrom(regions.back());
  }

  void Give(std::byte* chunk) {
    for (std::size_t i = 0; i < regions.size(); ++i) {
      Region& region = regions[i];
      if (chunk < region.base || chunk >= region.base + kRegionBytes) continue;
      region.freeMask |= std::uint32_t{1} << ((chunk - region.base) / kChunkBytes);
      if (region.freeMask == kAllFree) {
        UnmapRegion(region.base);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }

  std::size_t ReservedBytes() const { return regions.size() * kRegionBytes; }

 private:
  static constexpr std::size_t kChunksPerRegion = kRegionBytes / kChunkBytes;
  static_assert(kChunksPerRegion == 32, "one bit per chunk in a 32-bit mask");
  static constexpr std::uint32_t kAllFree = 0xffffffffU;

  struct Region {
    std::byte* base;
    std::uint32_t freeMask;
  };

  // The lowest free chunk first, so objects made in order sit in address order.
  static std::byte* TakeFrom(Region& region) {
    const int index = __builtin_ctz(region.freeMask);
    region.freeMask &= region.freeMask - 1;
    return region.base + static_cast<std::size_t>(index) * kChunkBytes;
  }

  static std::byte* MapRegion() {
#ifdef QM_SLAB_HUGE_PAGES
    // Twice the size, then the unaligned ends are handed back.
    auto* raw = static_cast<std::byte*>(mmap(nullptr, 2 * kRegionBytes, PROT_READ | PROT_WRITE,
                                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (raw == static_cast<std::byte*>(MAP_FAILED)) throw std::bad_alloc();
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(raw);
    std::byte* base = raw + ((kRegionBytes - at % kRegionBytes) % kRegionBytes);
    if (base > raw) munmap(raw, static_cast<std::size_t>(base - raw));
    const std::size_t tail =
        static_cast<std::size_t>(raw + 2 * kRegionBytes - (base + kRegionBytes));
    if (tail > 0) munmap(base + kRegionBytes, tail);
    // Only a hint: without huge pages the region is ordinary memory.
    madvise(base, kRegionBytes, MADV_HUGEPAGE);
    return base;
#else
    return static_cast<std::byte*>(::operator new (kRegionBytes, std::align_val_t{kRegionBytes}));
#endif
  }

  static void UnmapRegion(std::byte* base) {
#ifdef QM_SLAB_HUGE_PAGES
    munmap(base, kRegionBytes);
#else
    ::operator delete (base, std::align_val_t{kRegionBytes});
#endif
  }

  std::vector<Region> regions;
};

}  // namespace

std::size_t SlabPool::ReservedBytes() {
#ifdef QM_SLAB_PLAIN_HEAP
  return 0;
#else
  return ChunkArena::Get().ReservedBytes();
#endif
}

SlabPool::~SlabPool() {
  for (SizeClass& sizeClass : classes) FreeChunks(sizeClass, 0);
}

SlabPool::SizeClass* SlabPool::ClassFor(std::size_t size) {
  const std::size_t slot = SlotSize(size);
  for (SizeClass& sizeClass : classes) {
    if (sizeClass.slotSize == slot) return &sizeClass;
  }
  classes.emplace_back();
  classes.back().slotSize = slot;
  return &classes.back();
}

void SlabPool::FreeChunks(SizeClass& sizeClass, std::size_t keep) {
  while (sizeClass.chunks.size() > keep) {
    sizeClass.states.erase(sizeClass.chunks.back());
    ChunkArena::Get().Give(sizeClass.chunks.back());
    sizeClass.chunks.pop_back();
  }
}

void SlabPool::AddChunk(SizeClass& sizeClass) {
  // Room first, so a failing chunk leaves nothing behind.
  sizeClass.chunks.reserve(sizeClass.chunks.size() + 1);
  std::byte* chunk = ChunkArena::Get().Take();
  sizeClass.chunks.push_back(chunk);
  sizeClass.used = 0;
}

std::byte* SlabPool::TakeFreedSlot(SizeClass& sizeClass) {
  if (sizeClass.holey.empty()) return nullptr;
  ChunkState& state = sizeClass.states.find(sizeClass.holey.back())->second;
  std::byte* block = PopFree(state.freeList);
  if (state.freeList == nullptr) sizeClass.holey.pop_back();
  ++state.live;
  ++sizeClass.live;
  return block;
}

std::byte* SlabPool::AllocateInOrder(SizeClass& sizeClass) {
  const std::size_t perChunk = kChunkBytes / sizeClass.slotSize;
  if (sizeClass.chunks.empty() || sizeClass.used == perChunk) {
    const std::size_t freed = sizeClass.chunks.size() * perChunk - sizeClass.live;
    if (freed > std::max(sizeClass.live, 2 * perChunk)) {
      if (std::byte* block = TakeFreedSlot(sizeClass)) return block;
    }
    // The list of holey chunks has room for every chunk: a release never grows it.
    sizeClass.holey.reserve(sizeClass.chunks.size() + 1);
    AddChunk(sizeClass);
    try {
      sizeClass.states.emplace(sizeClass.chunks.back(), ChunkState{});
    } catch (...) {
      ChunkArena::Get().Give(sizeClass.chunks.back());
      sizeClass.chunks.pop_back();
      sizeClass.used = perChunk;
      throw;
    }
  }
  std::byte* newest = sizeClass.chunks.back();
  ++sizeClass.states.find(newest)->second.live;
  ++sizeClass.live;
  return newest + sizeClass.slotSize * sizeClass.used++;
}

void SlabPool::ReleaseInOrder(SizeClass& sizeClass, std::byte* block) {
  std::byte* chunk = ChunkOf(block);
  const auto found = sizeClass.states.find(chunk);
  ChunkState& state = found->second;
  --sizeClass.live;
  if (--state.live == 0) {
    if (state.freeList != nullptr) std::erase(sizeClass.holey, chunk);
    if (chunk == sizeClass.chunks.back()) {
      // The newest chunk stays and starts again from its front.
      state.freeList = nullptr;
      sizeClass.used = 0;
      return;
    }
    sizeClass.states.erase(found);
    sizeClass.chunks.erase(std::find(sizeClass.chunks.begin(), sizeClass.chunks.end(), chunk));
    ChunkArena::Get().Give(chunk);
    return;
  }
  if (state.freeList == nullptr) sizeClass.holey.push_back(chunk);
  PushFree(state.freeList, block);
}

void* SlabPool::Allocate(std::size_t size) {
#ifdef QM_SLAB_PLAIN_HEAP
  return ::operator new(size);
#else
  if (size > kLargestSlot) return ::operator new(size);
  SizeClass& sizeClass = *ClassFor(size);
  if (reuse == Reuse::CreationOrder) return AllocateInOrder(sizeClass);
  if (sizeClass.freeList != nullptr) {
    ++sizeClass.live;
    return PopFree(sizeClass.freeList);
  }
  if (sizeClass.chunks.empty() || sizeClass.used == kChunkBytes / sizeClass.slotSize) {
    AddChunk(sizeClass);
  }
  ++sizeClass.live;
  return sizeClass.chunks.back() + sizeClass.slotSize * sizeClass.used++;
#endif
}

void SlabPool::Release(void* block, [[maybe_unused]] std::size_t size) {
  if (block == nullptr) return;
#ifdef QM_SLAB_PLAIN_HEAP
  ::operator delete(block);
#else
  if (size > kLargestSlot) {
    ::operator delete(block);
    return;
  }
  SizeClass& sizeClass = *ClassFor(size);
  if (reuse == Reuse::CreationOrder) {
    ReleaseInOrder(sizeClass, static_cast<std::byte*>(block));
    return;
  }
  if (--sizeClass.live == 0) {
    // Everything of this size is gone (a map was left): the slots start again from the front.
    FreeChunks(sizeClass, 1);
    sizeClass.freeList = nullptr;
    sizeClass.used = 0;
    return;
  }
  PushFree(sizeClass.freeList, static_cast<std::byte*>(block));
#endif
}
