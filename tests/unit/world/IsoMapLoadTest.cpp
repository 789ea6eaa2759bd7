/*
 * Tests the map manager loading isometric .slf files end to end. SetUp writes a two-texture
 * container and runs script calls that register it under a heading, point the manager at that
 * heading and build the lookup list; this must come before any transition so map texture names can
 * be resolved. WriteMap stores writer bytes under Maps/, and TransitionMap reads them. The tests
 * then check log lines, the loaded kind, the slots held in the Textures kind state and the faces
 * of blocks. A damaged file falls back to a chunked map.
 */
#include <gtest/gtest.h>

#include <string>

#include "IsoMapWriter.h"
#include "WorldFixture.h"
#include "support/IsoFixtures.h"
#include "world/IsoMap.h"
#include "world/IsoTileTexture.h"

namespace {

// The real map manager reading real isometric files, with textures set up by scripts as content
// does.
class IsoMapLoadTest : public WorldFixture {
 protected:
  void SetUp() override {
    std::filesystem::create_directories("Data/Tiles");
    WriteTextureContainer("Data/Tiles/Standard.sif",
                          {{"grass", {0, 200, 0, 255}}, {"stone", {90, 90, 90, 255}}});
    MakeMapManager();
    // In C++ "\\\\" gives two backslashes in the script source, which the script reads as one, so
    // the path reaches the call as Data\Tiles\Standard.sif.
    ASSERT_TRUE(
        Run("DL_AddSection('World')\n"
            "DL_AddCatalogue('World', 'Textures')\n"
            "DL_AddHeading('World', 'Textures', 'Files')\n"
            "DL_RegisterTextureFile('World', 'Textures', 'Files', 'StandardTextures', "
            "'Data\\\\Tiles\\\\Standard.sif')\n"
            "MapM_SetTextureFileHeading('World', 'Textures', 'Files')\n"
            "MapM_BuildLookupList()\n"));
  }

  IsoMapKind::Textures& Textures() { return *map->GetKindState<IsoMapKind::Textures>(); }

  void WriteMap(const std::string& name, const iso_map::Bytes& bytes) {
    std::filesystem::create_directories("Maps");
    iso_map::IsoMapWriter::WriteFile("Maps/" + name + ".slf", bytes);
  }
};

TEST_F(IsoMapLoadTest, AMapLoadsWithItsTexturesAndAnswersTheCellTest) {
  // Three names with "stone" twice: each name gets its own slot.
  iso_map::IsoMapWriter writer(2, 2, 1);
  writer.AddTexture("stone");
  writer.AddTexture("grass");
  writer.AddTexture("stone");
  // Top uses texture 1 (grass), sideA uses 0 and sideB uses 2, both stone, as the checks on top
  // and sideB below confirm.
  writer.Set(1, 0, 0, {1, 0, 2});
  WriteMap("Meadow", writer.Write());
  WriteScript("MapScripts/Meadow.lua", "");
  log.Clear();
  map->TransitionMap("Meadow");

  ASSERT_EQ(LoadedKind(), Kind::Isometric);
  EXPECT_TRUE(
      log.Contains("MapManager:  Reading file from Maps/Meadow.slf - "
                   "stone has been queued for loading in list "
                   "Data/StandardTextures.sif in slot 0\n"))
      << log.Text();
  // Slot 2 is queued last, and the map script runs only after loading is done.
  EXPECT_TRUE(log.Contains("into slot 2\nDone\nTrying to execute MapScripts/Meadow.lua\n"))
      << log.Text();
  ASSERT_EQ(Textures().GetTextureSlots().size(), 3u);
  for (const auto& slot : Textures().GetTextureSlots()) EXPECT_NE(slot, nullptr);
  // TestCell gives 1 for the empty cell 0,0,0, 0 at x 32 (cell 1, which holds a block), and 0 at z
  // 1, which is above the floor.
  EXPECT_EQ(map->TestCell(0, 0, 0), 1);
  EXPECT_EQ(map->TestCell(32, 0, 0), 0);
  EXPECT_EQ(map->TestCell(0, 0, 1), 0);
  const IsoBlock* block = map->GetLoaded<IsoMapKind>()->GetMap().GetBlock(1, 0, 0);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->top, Textures().GetTextureSlots()[1]->GetTop());
  EXPECT_EQ(block->sideB, Textures().GetTextureSlots()[2]->GetSideB());
}

TEST_F(IsoMapLoadTest, ADamagedMapFailsAndTakesTheChunkRoad) {
  iso_map::IsoMapWriter writer(4, 4, 4);
  writer.AddTexture("grass");
  iso_map::Bytes cut = writer.Write();
  // Dropping the last 10 bytes leaves the grid short.
  cut.resize(cut.size() - 10);
  WriteMap("Cut", cut);
  // An empty .plf file gives the fallback a chunked map to load.
  dir.Write("Maps/Cut.plf", "");
  log.Clear();
  map->TransitionMap("Cut");
  EXPECT_EQ(LoadedKind(), Kind::Chunked);
  EXPECT_TRUE(
      log.Contains("MapManager:  Reading file from Maps/Cut.slf - Failed\n"
                   "MapManager:  Warning, isometric map Maps/Cut.slf is damaged: its cells run "
                   "past the end of the file\n"
                   "Isometric file pathname failed, check Lineart file instead...\n"))
      << log.Text();
  EXPECT_FALSE(log.Contains("queued")) << log.Text();
  // The damaged file is refused before any texture is queued, so no slots are left.
  EXPECT_TRUE(Textures().GetTextureSlots().empty());
}

TEST_F(IsoMapLoadTest, TheNextMapReplacesTheTextures) {
  iso_map::IsoMapWriter first(1, 1, 1);
  first.AddTexture("grass");
  first.Set(0, 0, 0, {0, 0, 0});
  WriteMap("First", first.Write());
  iso_map::IsoMapWriter second(1, 1, 1);
  second.AddTexture("unknown");
  second.AddTexture("stone");
  WriteMap("Second", second.Write());
  map->TransitionMap("First");
  ASSERT_EQ(Textures().GetTextureSlots().size(), 1u);
  map->TransitionMap("Second");
  ASSERT_EQ(LoadedKind(), Kind::Isometric);
  ASSERT_EQ(Textures().GetTextureSlots().size(), 2u);
  // "unknown" is not in the container, so its slot stays empty.
  EXPECT_EQ(Textures().GetTextureSlots()[0], nullptr);
  EXPECT_NE(Textures().GetTextureSlots()[1], nullptr);
  // Only "stone" is counted: the count covers the second map alone.
  EXPECT_EQ(Textures().GetQueuedTextureCount(), 1);
}

}  // namespace
