/*
 * Tests the clip map that the map manager loads for "MAPNONE". An unsized map clips every cell,
 * DefinedMap_SetDimensions frees the grid and bounds the active camera, and DefinedMap_ClipArea
 * marks half-open rectangles cut to the grid. Bad sizes, wrong argument lists and a missing map
 * fail with logged messages. Scripts go through Run, while Clip reaches the loaded map object
 * directly, so both paths are checked against the same grid.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "world/CellReading.h"
#include "world/DefinedMap.h"

namespace {

class ClipMapTest : public WorldFixture {
 protected:
  ClipMapTest() {
    MakeMapManager();
    map->TransitionMap("MAPNONE");
    // The transition logs its own lines, so clearing here leaves each test comparing only what its
    // own calls wrote.
    log.Clear();
  }

  DefinedMap& Clip() { return *LoadedClipMap(); }
};

TEST_F(ClipMapTest, AnUnsizedMapIsClippedEverywhere) {
  // Origin, inside, negative and far-out points all read 1 (clipped) before any size is set.
  for (auto [x, y] : {std::pair{0, 0}, {5, 5}, {-1, 0}, {100000, 3}}) {
    EXPECT_EQ(map->TestCell(x, y, 0), 1) << x << "," << y;
  }
  // Both readings take the clip map's answer literally: clipped reads as solid, and a walker
  // reading 1 as free may walk.
  EXPECT_TRUE(ReadCell(CellReading::kNonZeroIsSolid, 0, 0, 0));
  EXPECT_TRUE(ReadCell(CellReading::kOneIsFree, 0, 0, 0));
}

TEST_F(ClipMapTest, SizingFreesEveryCellAndBoundsTheActiveCamera) {
  ASSERT_TRUE(Run("DefinedMap_SetDimensions(640, 480)"));
  EXPECT_EQ(log.Text(), "");
  struct Case {
    int32_t x, y;
    uint8_t cell;
  } edges[] = {{0, 0, 0}, {639, 479, 0}, {640, 0, 1}, {0, 480, 1}, {-1, 0, 1}, {0, -1, 1}};
  for (const Case& c : edges) EXPECT_EQ(Clip().GetCell(c.x, c.y), c.cell) << c.x << "," << c.y;
  Camera& camera = DefaultCamera();
  EXPECT_EQ(camera.GetMaxX(), 640);
  EXPECT_EQ(camera.GetMaxY(), 480);
  // Recomputed at once: the view lies on the new edge.
  EXPECT_EQ(camera.GetViewX(), -160);
  EXPECT_EQ(camera.GetViewRight(), 640);
}

TEST_F(ClipMapTest, ClipAreaIsHalfOpenAndCutToTheGrid) {
  // The first argument 7 clips and the area is cut to 0..5. Width 0 (5 to 5) and a reversed box (8
  // to 6) clip nothing, and 100,100 is cut to the 20 by 10 grid.
  ASSERT_TRUE(Run(R"(
    DefinedMap_SetDimensions(20, 10)
    DefinedMap_ClipArea(7, -10, -10, 5, 5)
    DefinedMap_ClipArea(1, 5, 5, 5, 9)
    DefinedMap_ClipArea(1, 8, 9, 6, 2)
    DefinedMap_ClipArea(1, 18, 8, 100, 100)
  )"));
  // Only areas left non-empty after cutting are logged.
  EXPECT_EQ(log.Text(), "Set clipping 0 0 5 5\nSet clipping 18 8 20 10\n");
  EXPECT_EQ(Clip().GetCell(0, 0), 1);
  EXPECT_EQ(Clip().GetCell(4, 4), 1);
  // Half-open: x or y equal to 5 stays free.
  EXPECT_EQ(Clip().GetCell(5, 4), 0);
  EXPECT_EQ(Clip().GetCell(4, 5), 0);
  EXPECT_EQ(Clip().GetCell(5, 5), 0);
  EXPECT_EQ(Clip().GetCell(19, 9), 1);
  // A first argument of 0 frees only 0..1, so the later 0 at cell 4,4 comes from ClearClipping,
  // which clears despite its arguments.
  ASSERT_TRUE(Run("DefinedMap_ClipArea(0, 0, 0, 2, 2) DefinedMap_ClearClipping(1, 2, 3)"));
  EXPECT_EQ(Clip().GetCell(4, 4), 0);
  EXPECT_EQ(Clip().GetCell(19, 9), 0);
}

TEST_F(ClipMapTest, BadSizesLeaveAnEmptyGrid) {
  // A negative column count becomes 0 while the row count is kept, and nothing is logged.
  Clip().SetDimensions(-5, 40);
  EXPECT_EQ(Clip().GetColumns(), 0);
  EXPECT_EQ(Clip().GetRows(), 40);
  EXPECT_EQ(log.Text(), "");
  // 1e9 by 1e9 cells cannot be allocated, so both sizes fall to 0 and the camera bound follows.
  ASSERT_TRUE(Run("DefinedMap_SetDimensions(1e9, 1e9)"));
  EXPECT_EQ(log.Text(),
            "DefinedMap SetDimensions:  Failed, could not allocate 1000000000 by 1000000000 "
            "cells\n");
  EXPECT_EQ(Clip().GetColumns(), 0);
  EXPECT_EQ(Clip().GetRows(), 0);
  EXPECT_EQ(DefaultCamera().GetMaxX(), 0);
  log.Clear();
  ASSERT_TRUE(Run("DefinedMap_ClipArea(1, 0, 0, 5, 5)"));
  EXPECT_EQ(Clip().GetCell(0, 0), 1);  // outside the empty grid
}

TEST_F(ClipMapTest, FunctionsNeedTheClipMapLoaded) {
  // With the clip map loaded, a wrong argument count is the only failure.
  ExpectFailures({
      {"DefinedMap_SetDimensions(1)", "DefinedMap SetDimensions:  Failed, invalid argument list\n"},
      {"DefinedMap_ClipArea(1, 0, 0, 1)", "DefinedMap ClipArea:  Failed, invalid argument list\n"},
  });
  map->TransitionMap("Nowhere");  // no files: no map at all
  ExpectFailures({
      {"DefinedMap_SetDimensions(1, 1)",
       "DefinedMap SetDimensions:  Failed, map is not created, or in the wrong mode\n"},
      {"DefinedMap_ClipArea(1, 0, 0, 1, 1)",
       "DefinedMap ClipArea:  Failed, map is not created, or in the wrong mode\n"},
      {"DefinedMap_ClearClipping()",
       "DefinedMap ClearClipping:  Failed, map is not created, or in the wrong mode\n"},
  });
}

}  // namespace
