#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "core/SlabPool.h"

namespace {

std::uintptr_t At(const void* block) { return reinterpret_cast<std::uintptr_t>(block); }

TEST(SlabPool, BlocksHoldTheirBytesApartFromEachOther) {
  SlabPool pool;
  std::vector<unsigned char*> blocks;
  for (int i = 0; i < 3000; ++i) {
    const std::size_t size = i % 3 == 0 ? 40 : (i % 3 == 1 ? 600 : 5000);
    auto* block = static_cast<unsigned char*>(pool.Allocate(size));
    std::memset(block, i & 0xff, size);
    blocks.push_back(block);
  }
  for (int i = 0; i < 3000; ++i) {
    const std::size_t size = i % 3 == 0 ? 40 : (i % 3 == 1 ? 600 : 5000);
    EXPECT_EQ(blocks[i][0], i & 0xff);
    EXPECT_EQ(blocks[i][size - 1], i & 0xff);
  }
  for (int i = 0; i < 3000; ++i) {
    pool.Release(blocks[i], i % 3 == 0 ? 40 : (i % 3 == 1 ? 600 : 5000));
  }
  pool.Release(nullptr, 40);
}

TEST(SlabPool, ObjectsMadeOneAfterAnotherSitInOrderAndAFreedSlotIsReusedFirst) {
  if (!SlabPool::kUsesSlabs) GTEST_SKIP() << "plain heap blocks under the address sanitizer";
  SlabPool pool;
  std::vector<void*> blocks;
  for (int i = 0; i < 500; ++i) blocks.push_back(pool.Allocate(100));
  // Slots of a cache line's multiple; a chunk break starts a new run.
  int adjacent = 0;
  for (size_t i = 1; i < blocks.size(); ++i) {
    if (At(blocks[i]) == At(blocks[i - 1]) + 128) ++adjacent;
    EXPECT_EQ(At(blocks[i]) % 64, 0U);
  }
  EXPECT_GE(adjacent, 490);

  pool.Release(blocks[7], 100);
  pool.Release(blocks[300], 100);
  EXPECT_EQ(pool.Allocate(100), blocks[300]);
  EXPECT_EQ(pool.Allocate(100), blocks[7]);
  // Another size never takes this size's slots.
  void* other = pool.Allocate(300);
  for (void* block : blocks) EXPECT_NE(other, block);
  pool.Release(other, 300);

  // Once every block of the size is gone the slots start again from the first.
  for (void* block : blocks) pool.Release(block, 100);
  EXPECT_EQ(pool.Allocate(100), blocks[0]);
  EXPECT_EQ(pool.Allocate(100), blocks[1]);
  pool.Release(blocks[0], 100);
  pool.Release(blocks[1], 100);
}

TEST(SlabPool, ChunksComeFromRegionsThatGoBackWhenEveryObjectIsGone) {
  if (!SlabPool::kUsesSlabs) GTEST_SKIP() << "plain heap blocks under the address sanitizer";
  constexpr std::size_t kRegion = 2 * 1024 * 1024;
  const std::size_t before = SlabPool::ReservedBytes();
  {
    SlabPool pool;
    // Five megabytes of 1 KiB objects: more than two regions.
    std::vector<void*> blocks;
    for (int i = 0; i < 5 * 1024; ++i) blocks.push_back(pool.Allocate(1024));
    // Whole regions, at least what this pool holds (other pools may share them).
    EXPECT_GE(SlabPool::ReservedBytes(), 5U * 1024 * 1024);
    EXPECT_EQ(SlabPool::ReservedBytes() % kRegion, 0U);
    // A region's chunks are handed out in address order, so a walk in creation order keeps
    // moving forward (other pools' chunks in a shared region make the only breaks).
    int forward = 0;
    for (size_t i = 1; i < blocks.size(); ++i) {
      if (At(blocks[i]) == At(blocks[i - 1]) + 1024) ++forward;
    }
    EXPECT_GE(forward, 5 * 1024 * 9 / 10);
    for (void* block : blocks) pool.Release(block, 1024);
  }
  EXPECT_EQ(SlabPool::ReservedBytes(), before);
}

// Under creation order a family replaced all the time is still laid out in the order it was made:
// new objects follow the newest instead of filling the dead ones' places, until those places
// outnumber the living.
TEST(SlabPool, InCreationOrderNewObjectsFollowTheNewestUntilTheFreedOutnumberTheLiving) {
  if (!SlabPool::kUsesSlabs) GTEST_SKIP() << "plain heap blocks under the address sanitizer";
  constexpr std::size_t kSize = 300;  // 320-byte slots, 204 to a 64 KiB chunk
  constexpr std::size_t kSlot = 320;
  SlabPool pool(SlabPool::Reuse::CreationOrder);
  std::vector<void*> blocks;
  for (int i = 0; i < 2000; ++i) blocks.push_back(pool.Allocate(kSize));
  // Every other one dies: 1,000 freed places, 1,000 living.
  std::set<void*> freed;
  for (size_t i = 0; i < blocks.size(); i += 2) {
    pool.Release(blocks[i], kSize);
    freed.insert(blocks[i]);
  }
  std::vector<void*> fresh;
  for (int i = 0; i < 300; ++i) fresh.push_back(pool.Allocate(kSize));
  int forward = 0;
  for (size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(freed.count(fresh[i]), 0U) << i;
    if (i > 0 && At(fresh[i]) == At(fresh[i - 1]) + kSlot) ++forward;
  }
  // Only a chunk break interrupts the run.
  EXPECT_GE(forward, 300 - 3);

  // Now nine in ten die: the freed places outnumber the living, and once the newest chunk is
  // full they are taken before any new chunk.
  const auto chunkOf = [](void* block) { return At(block) & ~std::uintptr_t{64 * 1024 - 1}; };
  std::set<std::uintptr_t> chunks;
  for (void* block : blocks) chunks.insert(chunkOf(block));
  for (void* block : fresh) chunks.insert(chunkOf(block));
  std::vector<void*> living;
  for (size_t i = 1; i < blocks.size(); i += 2) {
    if (i % 10 == 1) {
      living.push_back(blocks[i]);
    } else {
      pool.Release(blocks[i], kSize);
    }
  }
  int intoFreed = 0;
  for (int i = 0; i < 600; ++i) {
    void* block = pool.Allocate(kSize);
    EXPECT_EQ(chunks.count(chunkOf(block)), 1U) << i;
    if (freed.count(block) != 0 || std::find(blocks.begin(), blocks.end(), block) != blocks.end()) {
      ++intoFreed;
    }
    living.push_back(block);
  }
  EXPECT_GE(intoFreed, 400);
  for (void* block : living) pool.Release(block, kSize);
  for (void* block : fresh) pool.Release(block, kSize);
}

// A chunk all of whose objects are gone goes back, so a family churning forward holds about as
// many chunks as its living objects fill.
TEST(SlabPool, InCreationOrderAChurningFamilyHoldsAboutWhatItsLivingFill) {
  if (!SlabPool::kUsesSlabs) GTEST_SKIP() << "plain heap blocks under the address sanitizer";
  const std::size_t before = SlabPool::ReservedBytes();
  SlabPool pool(SlabPool::Reuse::CreationOrder);
  std::deque<void*> flying;
  std::size_t most = 0;
  // A thousand live at a time, each living a thousand turns, over twenty lifetimes; one in a
  // hundred lives for ever.
  std::vector<void*> forever;
  for (int turn = 0; turn < 20000; ++turn) {
    void* block = pool.Allocate(300);
    if (turn % 100 == 0) {
      forever.push_back(block);
    } else {
      flying.push_back(block);
    }
    if (flying.size() > 1000) {
      pool.Release(flying.front(), 300);
      flying.pop_front();
    }
    most = std::max(most, SlabPool::ReservedBytes() - before);
  }
  // 1,200 living objects of 320 bytes: well inside one 2 MiB region, where keeping every chunk a
  // long-lived object still sits in (about two to a chunk) would take four.
  EXPECT_LE(most, 2U * 1024 * 1024);
  for (void* block : flying) pool.Release(block, 300);
  for (void* block : forever) pool.Release(block, 300);
}

struct Base : SlabAllocated<Base> {
  virtual ~Base() = default;
  int32_t value = 1;
};
struct Larger : Base {
  explicit Larger(std::vector<int>& journal) : journal(journal) {}
  ~Larger() override { journal.push_back(payload[63]); }
  std::vector<int>& journal;
  int32_t payload[64] = {};
};

TEST(SlabPool, AFamilyDeletedThroughItsBaseReturnsTheSubclassSize) {
  std::vector<int> journal;
  std::vector<std::unique_ptr<Base>> family;
  for (int i = 0; i < 200; ++i) {
    if (i % 2 == 0) {
      family.push_back(std::make_unique<Base>());
    } else {
      auto larger = std::make_unique<Larger>(journal);
      larger->payload[63] = i;
      family.push_back(std::move(larger));
    }
  }
  for (int round = 0; round < 3; ++round) {
    // Churn: every other object replaced, through the base.
    for (size_t i = 0; i < family.size(); i += 2) family[i] = std::make_unique<Larger>(journal);
    for (size_t i = 1; i < family.size(); i += 2) family[i] = std::make_unique<Base>();
  }
  family.clear();
  EXPECT_EQ(journal.size(), 100U + 3 * 100U);
  EXPECT_EQ(journal.front(), 1);
}

}  // namespace
