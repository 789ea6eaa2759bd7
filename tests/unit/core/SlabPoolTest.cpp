#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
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
