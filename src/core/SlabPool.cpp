#include "core/SlabPool.h"

#include <algorithm>
#include <new>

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

}  // namespace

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
    ::operator delete (sizeClass.chunks.back(), std::align_val_t{kLine});
    sizeClass.chunks.pop_back();
  }
}

void* SlabPool::Allocate(std::size_t size) {
#ifdef QM_SLAB_PLAIN_HEAP
  return ::operator new(size);
#else
  if (size > kLargestSlot) return ::operator new(size);
  SizeClass& sizeClass = *ClassFor(size);
  if (sizeClass.freeList != nullptr) {
    void* block = sizeClass.freeList;
    sizeClass.freeList = *static_cast<void**>(block);
    ++sizeClass.live;
    return block;
  }
  if (sizeClass.chunks.empty() || sizeClass.used == kChunkBytes / sizeClass.slotSize) {
    // Room first, so a failing chunk leaves nothing behind.
    sizeClass.chunks.reserve(sizeClass.chunks.size() + 1);
    sizeClass.chunks.push_back(
        static_cast<std::byte*>(::operator new (kChunkBytes, std::align_val_t{kLine})));
    sizeClass.used = 0;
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
  if (--sizeClass.live == 0) {
    // Everything of this size is gone (a map was left): the slots start again from the front.
    FreeChunks(sizeClass, 1);
    sizeClass.freeList = nullptr;
    sizeClass.used = 0;
    return;
  }
  *static_cast<void**>(block) = sizeClass.freeList;
  sizeClass.freeList = block;
#endif
}
