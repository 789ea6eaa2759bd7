/*
 * Tests IsoMap::ReadFile on byte images built by IsoMapWriter, without the map manager. SetUp
 * starts headless Allegro, writes a three-texture container and builds the lookup list from its
 * heading. Each Read opens the bytes as a FILE, reads them into the map against that list and
 * closes the file. The cases cover cell-by-cell readback with texture slots, the world-unit cell
 * test, empty maps, wrong magic, each damage fault with its message, where reading stops, and a
 * null file. ReadFile answers with kRead, kWrongVersion, kDamaged or kNoFile.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "IsoMapWriter.h"
#include "support/AllegroHeadless.h"
#include "support/GlobalsFixture.h"
#include "support/IsoFixtures.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "world/IsoMap.h"
#include "world/IsoTileTexture.h"
#include "world/TextureLookupList.h"

namespace {

using iso_map::Block;
using iso_map::Bytes;
using iso_map::IsoMapWriter;

class IsoMapTest : public GlobalsFixture {
 protected:
  void SetUp() override {
    StartAllegroHeadless();
    WriteTextureContainer("textures.sif", {{"grass", {0, 200, 0, 255}},
                                           {"stone", {120, 120, 120, 255}},
                                           {"water", {0, 0, 200, 255}}});
    // ReadFile resolves texture names through this list, so it must be built before any Read.
    textures.BuildLookupList(heading.Get());
  }

  int Read(IsoMap& map, const Bytes& bytes) {
    // The file is closed after reading, so no test leaves a handle open.
    std::FILE* file = OpenBytes(bytes);
    const int result = map.ReadFile(file, textures);
    std::fclose(file);
    return result;
  }

  TempDir dir;
  TextureHeading heading{"textures.sif"};
  TextureLookupList textures;
};

// A 2 x 3 x 2 map naming "stone", an unknown name and "grass", with a few faces pointing past
// the textures.
IsoMapWriter SmallMap() {
  IsoMapWriter writer(2, 3, 2);
  writer.AddTexture("stone");
  writer.AddTexture("nothing");
  writer.AddTexture("grass");
  writer.Set(0, 0, 0, {0, 0, 0});
  writer.Set(1, 2, 0, {2, 1, 0});
  // Index 7 is past the three names and -1 names no texture, so one block mixes a missing top with
  // a real side.
  writer.Set(1, 2, 1, {7, 2, -1});
  writer.Set(0, 1, 1, {-1, -1, -1});
  // The damage cases below cut the file inside this skipped header value.
  writer.SetSkipped(12345, {9, 9, 9});
  return writer;
}

TEST_F(IsoMapTest, WrittenMapReadsBackCellByCell) {
  IsoMap map;
  ASSERT_EQ(Read(map, SmallMap().Write()), IsoMap::kRead);
  ASSERT_TRUE(map.IsLoaded());
  EXPECT_EQ(map.GetSizeX(), 2);
  EXPECT_EQ(map.GetSizeY(), 3);
  EXPECT_EQ(map.GetSizeZ(), 2);

  const auto& slots = textures.GetTextureSlots();
  ASSERT_EQ(slots.size(), 3u);
  ASSERT_NE(slots[0], nullptr);
  EXPECT_EQ(slots[1], nullptr);  // the unknown name leaves its slot empty
  ASSERT_NE(slots[2], nullptr);  // and does not push "grass" out of the array

  int filled = 0;
  for (int x = 0; x < 2; ++x) {
    for (int y = 0; y < 3; ++y) {
      for (int z = 0; z < 2; ++z) filled += map.GetBlock(x, y, z) != nullptr;
    }
  }
  // Only the four Set calls made blocks; every other of the 12 cells reads null.
  EXPECT_EQ(filled, 4);

  const IsoBlock* stone = map.GetBlock(0, 0, 0);
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(stone->top, slots[0]->GetTop());
  EXPECT_EQ(stone->sideA, slots[0]->GetSideA());
  EXPECT_EQ(stone->sideB, slots[0]->GetSideB());

  const IsoBlock* mixed = map.GetBlock(1, 2, 0);
  ASSERT_NE(mixed, nullptr);
  EXPECT_EQ(mixed->top, slots[2]->GetTop());
  // Index 1 is "nothing", whose slot is empty, so the face is null.
  EXPECT_EQ(mixed->sideA, nullptr);  // the unknown texture
  EXPECT_EQ(mixed->sideB, slots[0]->GetSideB());

  // Texture 7 of 3 slots: no top, the sides stay.
  const IsoBlock* past = map.GetBlock(1, 2, 1);
  ASSERT_NE(past, nullptr);
  // Top 7 is out of range and sideB is -1, so both are null, while sideA 2 keeps grass.
  EXPECT_EQ(past->top, nullptr);
  EXPECT_EQ(past->sideA, slots[2]->GetSideA());
  EXPECT_EQ(past->sideB, nullptr);

  const IsoBlock* bare = map.GetBlock(0, 1, 1);
  ASSERT_NE(bare, nullptr);
  // A cell whose faces are all -1 still has a visible block.
  EXPECT_TRUE(bare->visible);
  EXPECT_EQ(bare->top, nullptr);
}

// Cells are 32 units wide: x and y go up, z goes down from 0. For example, 63,31,-31 floors to
// cell 1,0,0, which holds a block. A cell with no block is empty; a filled cell or any point
// outside the grid is not.
TEST_F(IsoMapTest, CellTestTakesWorldUnitsFlooredToCells) {
  IsoMapWriter writer(3, 2, 2);
  writer.Set(1, 0, 0, {});
  writer.Set(0, 0, 1, {});
  IsoMap map;
  ASSERT_EQ(Read(map, writer.Write()), IsoMap::kRead);
  struct Case {
    int32_t x, y, z;
    bool empty;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, true},       // cell (0, 0, 0) holds nothing
      {31, 31, -31, true},   // the same cell
      {0, 0, 1, false},      // above the floor: outside
      {-1, 5, -5, false},    // outside
      {32, 0, 0, false},     // cell (1, 0, 0)
      {63, 31, -31, false},  // still cell (1, 0, 0)
      {0, 0, -32, false},    // layer 1
      {0, 32, -32, true},    // cell (0, 1, 1)
      {95, 63, -63, true},   // the far corner, empty
      {96, 0, 0, false},     // past sizeX
      {0, 64, 0, false},     // past sizeY
      {0, 0, -64, false},    // past sizeZ
      {INT32_MAX, INT32_MAX, INT32_MIN, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map.IsCellEmpty(c.x, c.y, c.z), c.empty) << c.x << "," << c.y << "," << c.z;
  }
}

TEST_F(IsoMapTest, NoTexturesAndNoCellsLoadsAnEmptyMapOfThatSize) {
  IsoMap map;
  ASSERT_EQ(Read(map, IsoMapWriter(4, 5, 3).Write()), IsoMap::kRead);
  EXPECT_TRUE(map.IsLoaded());
  EXPECT_EQ(map.GetSizeX() * map.GetSizeY() * map.GetSizeZ(), 60);
  // 127/32=3, 159/32=4 and 95/32=2 is the far cell of the 4 by 5 by 3 grid.
  EXPECT_TRUE(map.IsCellEmpty(127, 159, -95));
  EXPECT_TRUE(textures.GetTextureSlots().empty());
}

TEST_F(IsoMapTest, WrongVersionLogsTheBytesReadAndLoadsNothing) {
  IsoMap map;
  // A first good read leaves slots and a loaded map for the bad magic to clear.
  ASSERT_EQ(Read(map, SmallMap().Write()), IsoMap::kRead);

  struct Case {
    std::string bytes;
    std::string line;
  };
  // The log shows at most the first 14 bytes read, as "TolvaIsoMap1.1" from a longer input shows,
  // and fewer when the file is shorter, down to none.
  const std::vector<Case> cases = {
      {"TolvaIsoMap1.1 and more", "ReadFile:  FAILURE, TolvaIsoMap1.1 it the wrong file version\n"},
      {"tolvaIsoMap1.0", "ReadFile:  FAILURE, tolvaIsoMap1.0 it the wrong file version\n"},
      {"Tolva", "ReadFile:  FAILURE, Tolva it the wrong file version\n"},
      {"", "ReadFile:  FAILURE,  it the wrong file version\n"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(Read(map, Bytes(c.bytes.begin(), c.bytes.end())), IsoMap::kWrongVersion);
    EXPECT_EQ(log.Text(), c.line);
    EXPECT_FALSE(map.IsLoaded());
    // The textures of the last map went before the magic was looked at.
    EXPECT_TRUE(textures.GetTextureSlots().empty());
  }
}

TEST_F(IsoMapTest, DamagedFilesAreRefusedWholeAndQueueNothing) {
  const IsoMapWriter writer = SmallMap();
  const Bytes good = writer.Write();
  // cut keeps the first keep bytes.
  const auto cut = [&](size_t keep) { return Bytes(good.begin(), good.begin() + keep); };
  // with overwrites 32-bit values at the given byte offsets.
  const auto with = [&](std::vector<std::pair<size_t, int32_t>> changes) {
    Bytes bytes = good;
    for (const auto& [at, value] : changes) IsoMapWriter::Overwrite(bytes, at, value);
    return bytes;
  };
  // Sizes x, y and z sit at this offset plus 0, 4 and 8.
  const size_t sizes = writer.SizesOffset();
  struct Case {
    const char* name;
    Bytes bytes;
    const char* fault;
  };
  const char* kShort = "its header is short";
  const char* kCount = "its texture count is past the end of the file";
  const char* kSizes = "its sizes are past the end of the file";
  const char* kNegative = "its sizes are negative";
  const char* kTooMany = "it has too many cells";
  const char* kCells = "its cells run past the end of the file";
  const std::vector<Case> cases = {
      {"header cut in the skipped value", cut(16), kShort},
      {"skipped block longer than the file", cut(writer.TextureCountOffset() - 1), kShort},
      {"no texture count", cut(writer.TextureCountOffset() + 2), kCount},
      {"negative texture count", with({{writer.TextureCountOffset(), -1}}), kCount},
      {"texture count past the bytes", with({{writer.TextureCountOffset(), 1 << 30}}), kCount},
      {"name table cut short", cut(writer.TextureCountOffset() + 9),
       "its texture names run past the end of the file"},
      {"sizes cut short", cut(sizes + 6), kSizes},
      {"negative size x", with({{sizes, -2}}), kNegative},
      {"negative size z", with({{sizes + 8, -1}}), kNegative},
      {"huge sizes", with({{sizes, 1 << 20}, {sizes + 4, 1 << 20}}), kTooMany},
      {"sizes whose product passes 64 bits",
       with({{sizes, INT32_MAX}, {sizes + 4, INT32_MAX}, {sizes + 8, INT32_MAX}}), kTooMany},
      {"a huge side beside a side of 0", with({{sizes, INT32_MAX}, {sizes + 4, 0}}), kTooMany},
      {"more cells than bytes", with({{sizes + 8, 40}}), kCells},
      {"grid cut in a block's numbers", cut(good.size() - 3), kCells},
      {"grid cut before the last cell", cut(good.size() - 1), kCells},
  };
  for (const Case& c : cases) {
    IsoMap map;
    LogCapture log;
    EXPECT_EQ(Read(map, c.bytes), IsoMap::kDamaged) << c.name;
    EXPECT_EQ(map.GetFault(), c.fault) << c.name;
    EXPECT_FALSE(map.IsLoaded()) << c.name;
    EXPECT_FALSE(map.IsCellEmpty(0, 0, 0)) << c.name;
    // Faults are found before any texture is queued.
    EXPECT_EQ(textures.GetQueuedTextureCount(), 0) << c.name;
    EXPECT_FALSE(log.Contains("queued")) << c.name;
  }
  IsoMap map;
  ASSERT_EQ(Read(map, good), IsoMap::kRead);
  // A good read leaves the fault empty.
  EXPECT_EQ(map.GetFault(), "");
}

// Whatever follows the last cell is never read: a map with a long tail loads from its records.
TEST_F(IsoMapTest, ReadingStopsAtTheLastCell) {
  const Bytes good = SmallMap().Write();
  Bytes tailed = good;
  tailed.resize(good.size() + (1 << 20), 0xEE);
  std::FILE* file = OpenBytes(tailed);
  IsoMap map;
  EXPECT_EQ(map.ReadFile(file, textures), IsoMap::kRead);
  // The file position ends at the last cell, so nothing of the 1 MiB tail was read.
  EXPECT_EQ(std::ftell(file), static_cast<long>(good.size()));
  std::fclose(file);
  EXPECT_TRUE(map.IsLoaded());
}

TEST_F(IsoMapTest, NullFileChangesNothing) {
  IsoMap map;
  ASSERT_EQ(Read(map, SmallMap().Write()), IsoMap::kRead);
  // A null file returns kNoFile and leaves the loaded map and its three slots as they were.
  EXPECT_EQ(map.ReadFile(nullptr, textures), IsoMap::kNoFile);
  EXPECT_TRUE(map.IsLoaded());
  EXPECT_EQ(textures.GetTextureSlots().size(), 3u);
}

}  // namespace
