#pragma once

#include <cstddef>
#include <new>
#include <unordered_map>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QM_SLAB_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_SLAB_PLAIN_HEAP 1
#endif
#endif

// Storage for one family of per-tick objects (NPCs, AI packages, projectiles): objects sit side by
// side in large chunks in the order they were made, so a walk in creation order reads memory in
// order instead of chasing blocks scattered across the heap. How a freed slot comes back is the
// family's choice (see Reuse). Chunks are cut from 2 MiB regions every pool shares, which the
// system may back with huge pages; when the last object of a size is freed, its chunks but one go
// back, and a region with no chunk in use goes back to the system. Not
// thread-safe: the world lives on the game loop's thread.
//
// Under AddressSanitizer every object is a plain heap block, so a use after free is still caught.
class SlabPool {
 public:
#ifdef QM_SLAB_PLAIN_HEAP
  static constexpr bool kUsesSlabs = false;
#else
  static constexpr bool kUsesSlabs = true;
#endif

  enum class Reuse {
    // A freed slot is reused first by the next object of its size, so a package replaced within
    // one update takes its predecessor's place.
    LastFreedFirst,
    // New objects follow the newest, so a family that dies and is replaced all the time (the
    // projectiles) is still walked forward through memory; a chunk comes back once all its
    // objects are gone, and freed slots are filled only while they outnumber the live objects
    // (a few long-lived objects cannot hold a chunk each).
    CreationOrder,
  };

  explicit SlabPool(Reuse reuse = Reuse::LastFreedFirst) : reuse(reuse) {}
  SlabPool(const SlabPool&) = delete;
  SlabPool& operator=(const SlabPool&) = delete;
  ~SlabPool();

  void* Allocate(std::size_t size);
  // The size is the one the object was allocated with.
  void Release(void* block, std::size_t size);

  // Memory every pool holds from the system, in use or not (not part of the heap's own count).
  static std::size_t ReservedBytes();

 private:
  // A freed slot holds the one freed before it.
  struct FreeSlot {
    FreeSlot* next;
  };
  // A chunk's own count and freed slots, kept under the creation-order reuse.
  struct ChunkState {
    std::size_t live = 0;
    FreeSlot* freeList = nullptr;
  };
  struct SizeClass {
    std::size_t slotSize = 0;
    // The newest last.
    std::vector<std::byte*> chunks;
    FreeSlot* freeList = nullptr;
    std::size_t used = 0;  // slots handed out from the newest chunk
    std::size_t live = 0;
    // Creation order only: each chunk's state, and exactly the chunks whose free list is not
    // empty, each once.
    std::unordered_map<std::byte*, ChunkState> states;
    std::vector<std::byte*> holey;
  };
  SizeClass* ClassFor(std::size_t size);
  static void FreeChunks(SizeClass& sizeClass, std::size_t keep);
  static void AddChunk(SizeClass& sizeClass);
  static std::byte* AllocateInOrder(SizeClass& sizeClass);
  static void ReleaseInOrder(SizeClass& sizeClass, std::byte* block);
  static std::byte* TakeFreedSlot(SizeClass& sizeClass);
  // The slot's first bytes become a link in the list.
  static void PushFree(FreeSlot*& list, std::byte* block) { list = ::new (block) FreeSlot{list}; }
  static std::byte* PopFree(FreeSlot*& list) {
    FreeSlot* slot = list;
    list = slot->next;
    return reinterpret_cast<std::byte*>(slot);
  }

  [[maybe_unused]] Reuse reuse;  // unread where every block is a plain heap block
  std::vector<SizeClass> classes;
};

// Gives a class hierarchy storage in a SlabPool of its own: the base derives from this (the
// family tag keeps each base's pool apart) and every subclass is allocated there.
template <class Family, SlabPool::Reuse reuse = SlabPool::Reuse::LastFreedFirst>
class SlabAllocated {
 public:
  static void* operator new(std::size_t size) { return Pool().Allocate(size); }
  static void operator delete(void* block, std::size_t size) { Pool().Release(block, size); }

 private:
  // Never destroyed: an object may be freed during the program's own exit.
  static SlabPool& Pool() {
    static SlabPool* pool = new SlabPool(reuse);
    return *pool;
  }
};
