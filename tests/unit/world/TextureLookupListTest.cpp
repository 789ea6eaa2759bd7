/*
 * Checks the texture lookup list and IsoTileTexture. BuildLookupList reads the image names and
 * offsets of a texture container into lookups. QueueTexture pairs a known name with a numbered
 * slot, and LoadQueuedTextures reads each queued image and turns it into an IsoTileTexture in that
 * slot. Tests write containers with WriteTextureContainer, wrap them in a TextureHeading, then
 * build, queue and load, and compare slots, pixels and captured log lines. Lookups must be built
 * before queueing, since a name with no lookup is dropped. The last tests trace how IsoTileTexture
 * maps a square source onto its top, side and flat faces.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "resources/ExternalImageManager.h"
#include "resources/ImageObject.h"
#include "support/AllegroHeadless.h"
#include "support/GlobalsFixture.h"
#include "support/IsoFixtures.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "world/IsoTileTexture.h"
#include "world/TextureLookupList.h"

namespace {

// Opaque colours far enough apart that a pixel shows which image it came from.
const image_container::Colour kRed{200, 10, 10, 255}, kBlue{10, 10, 200, 255},
    kGreen{10, 200, 10, 255};

Rgba At(const ImageObject* image, int x, int y) { return PixelAt(image->GetBitmap(), x, y); }
// Turns a container colour into the Rgba that PixelAt returns, so the two compare directly.
Rgba ToRgba(image_container::Colour c) { return {c.r, c.g, c.b, c.a}; }

class TextureLookupListTest : public GlobalsFixture {
 protected:
  void SetUp() override { StartAllegroHeadless(); }
  TempDir dir;
};

TEST_F(TextureLookupListTest, LookupsQueueAndLoadWithTheirLinesFromTheRecordsRealPath) {
  // Under a prefix: the records still name "Data/StandardTextures.sif", but the file that is read
  // is the one the data library names.
  std::filesystem::create_directories("Game/Data");
  WriteTextureContainer("Game/Data/Tiles.sif", {{"red", kRed}, {"blue", kBlue}});
  TextureHeading heading("Game/Data/Tiles.sif");
  TextureLookupList list;
  LogCapture log;
  list.BuildLookupList(heading.Get());
  ASSERT_EQ(list.GetLookups().size(), 2u);
  // Offsets are read back from the built list rather than computed, so the expected lines follow
  // whatever layout the container writer chose.
  const int32_t red = list.GetLookups()[0].offset, blue = list.GetLookups()[1].offset;

  // Duplicate and unknown names: every known occurrence gets its own slot, and the slots of one
  // name share one texture, built once.
  list.QueueTexture("blue", 0);
  // No lookup has this name, so it is not queued and logs nothing, leaving slot 1 empty and the
  // queue at three.
  list.QueueTexture("missing", 1);
  list.QueueTexture("red", 2);
  list.QueueTexture("blue", 3);
  EXPECT_EQ(list.GetQueuedTextureCount(), 3);
  list.LoadQueuedTextures();

  const std::string file = " in file Data/StandardTextures.sif\n";
  const std::string list_ = " in list Data/StandardTextures.sif in slot ";
  const std::vector<std::string> expected = {
      "Registered Lookup red at " + std::to_string(red) + file,
      "Registered Lookup blue at " + std::to_string(blue) + file,
      "blue has been queued for loading" + list_ + "0\n",
      "red has been queued for loading" + list_ + "2\n",
      "blue has been queued for loading" + list_ + "3\n",
      "Loaded texture blue from file Data/StandardTextures.sif at location " +
          std::to_string(blue) + " into slot 0\n",
      "Loaded texture red from file Data/StandardTextures.sif at location " + std::to_string(red) +
          " into slot 2\n",
      "Loaded texture blue from file Data/StandardTextures.sif at location " +
          std::to_string(blue) + " into slot 3\n",
  };
  EXPECT_EQ(log.Lines(), expected);

  const auto& slots = list.GetTextureSlots();
  ASSERT_EQ(slots.size(), 4u);
  ASSERT_NE(slots[0], nullptr);
  EXPECT_EQ(slots[1], nullptr);
  ASSERT_NE(slots[2], nullptr);
  ASSERT_NE(slots[3], nullptr);
  EXPECT_EQ(slots[0].get(), slots[3].get());
  EXPECT_NE(slots[0].get(), slots[2].get());
  EXPECT_EQ(At(slots[0]->GetFlat(), 5, 5), ToRgba(kBlue));
  EXPECT_EQ(At(slots[2]->GetFlat(), 5, 5), ToRgba(kRed));
  // Pixel (30, 15) is the centre of the top face's diamond, so the top shows the texture's colour
  // as well as the flat face.
  EXPECT_EQ(At(slots[3]->GetTop(), 30, 15), ToRgba(kBlue));

  // Clearing and freeing empties both the slots and the queue.
  list.ClearTextureQueues();
  list.FreeTextures();
  EXPECT_TRUE(list.GetTextureSlots().empty());
  EXPECT_EQ(list.GetQueuedTextureCount(), 0);
  // The lookups outlive the queues.
  list.QueueTexture("red", 0);
  EXPECT_EQ(list.GetQueuedTextureCount(), 1);
}

TEST_F(TextureLookupListTest, WarningsWithoutAHeadingOrItsRecord) {
  TextureLookupList list;
  DataHeading empty;
  LogCapture log;
  list.BuildLookupList(nullptr);
  list.BuildLookupList(&empty);
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"MapManager:  Warning, cannot build lookup list, "
                                      "rTextureFileHeading was invalid.\n",
                                      "MapManager:  Warning, no StandardTextures was found\n"}));
  list.QueueTexture("red", 0);
  // Neither build produced a lookup, so the name is not queued.
  EXPECT_EQ(list.GetQueuedTextureCount(), 0);
}

TEST_F(TextureLookupListTest, ImageMissingFromTheContainerLeavesItsSlotEmpty) {
  // The second image's record is cut short: its entry points past the end of the file.
  image_container::ContainerWriter writer;
  for (const auto& [name, colour] : {std::pair{"red", kRed}, std::pair{"blue", kBlue}}) {
    writer.Add(name, image_container::ImageRecordBytes(
                         32, 32, std::vector<image_container::Colour>(1024, colour)));
  }
  image_container::Bytes inflated = writer.Inflated();
  // Dropping the last 100 bytes of the uncompressed container cuts into the second image's record
  // before the data is compressed again.
  inflated.resize(inflated.size() - 100);
  image_container::ContainerWriter::WriteFile("tiles.sif",
                                              image_container::ContainerWriter::Compress(inflated));
  TextureHeading heading("tiles.sif");
  TextureLookupList list;
  list.BuildLookupList(heading.Get());
  ASSERT_EQ(list.GetLookups().size(), 2u);

  list.QueueTexture("red", 0);
  list.QueueTexture("blue", 1);
  // Captured only from here, so the checks see the load lines alone.
  LogCapture log;
  list.LoadQueuedTextures();
  ASSERT_EQ(list.GetTextureSlots().size(), 2u);
  EXPECT_NE(list.GetTextureSlots()[0], nullptr);
  // The cut image yields a warning and a null slot rather than a partial texture, while red,
  // stored before it, still loads.
  EXPECT_EQ(list.GetTextureSlots()[1], nullptr);
  EXPECT_TRUE(log.Contains("MapManager:  Warning, the texture at ")) << log.Text();
  EXPECT_FALSE(log.Contains("Loaded texture blue")) << log.Text();
}

// A second build for another heading: a name only the second container has loads from that
// container; a name both have takes the first look-up, from the first container.
TEST_F(TextureLookupListTest, EachLookupLoadsFromTheContainerItWasListedIn) {
  WriteTextureContainer("first.sif", {{"red", kRed}, {"blue", kBlue}});
  // Names of another length than the first's move every offset.
  WriteTextureContainer("second.sif",
                        {{"a-rather-longer-name", kBlue}, {"green", kGreen}, {"red", kBlue}});
  TextureHeading first("first.sif"), second("second.sif");
  TextureLookupList list;
  list.BuildLookupList(first.Get());
  list.BuildLookupList(second.Get());
  // Two lookups from the first container and three from the second; red is listed once for each.
  ASSERT_EQ(list.GetLookups().size(), 5u);

  list.QueueTexture("green", 0);
  list.QueueTexture("red", 1);
  list.QueueTexture("blue", 2);
  LogCapture log;
  list.LoadQueuedTextures();
  EXPECT_FALSE(log.Contains("damaged")) << log.Text();
  const auto& slots = list.GetTextureSlots();
  ASSERT_EQ(slots.size(), 3u);
  // Red is expected as kRed, from first.sif, not the kBlue image that second.sif stores under that
  // name.
  const image_container::Colour expected[] = {kGreen, kRed, kBlue};
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_NE(slots[i], nullptr) << i;
    EXPECT_EQ(At(slots[i]->GetFlat(), 5, 5), ToRgba(expected[i])) << i;
  }
}

// A container opened through an ExternalImageManager keeps its entry count and temporary file
// while the list loads from another container, and its image still reads back green.
TEST_F(TextureLookupListTest, ScriptsOpenContainerIsLeftAlone) {
  WriteTextureContainer("tiles.sif", {{"red", kRed}});
  WriteTextureContainer("script.sif", {{"green", kGreen}});
  ExternalImageManager scripts;
  scripts.OpenFile("script.sif");
  ASSERT_TRUE(scripts.IsOpen());

  TextureHeading heading("tiles.sif");
  TextureLookupList list;
  list.BuildLookupList(heading.Get());
  list.QueueTexture("red", 0);
  list.LoadQueuedTextures();
  ASSERT_NE(list.GetTextureSlots()[0], nullptr);

  ASSERT_TRUE(scripts.IsOpen());
  ASSERT_EQ(scripts.GetEntryCount(), 1);
  EXPECT_TRUE(dir.Exists("ActiveImageFile.tmp"));
  ImageObject* image = scripts.GetBitmapFromActiveFile("green");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(At(image, 0, 0), ToRgba(kGreen));
  image->Destroy();
  delete image;
}

TEST_F(TextureLookupListTest, FacesTakeTheirPixelsAndDropWhatFallsOutside) {
  // Every source pixel distinct: red = column, green = row.
  ImageObject source;
  source.Create(32, 32, nullptr);
  source.SetAsTarget();
  for (int j = 0; j < 32; ++j) {
    for (int i = 0; i < 32; ++i) al_put_pixel(i, j, al_map_rgba(i * 8, j * 8, 77, 255));
  }
  const auto pixel = [](int i, int j) {
    return Rgba{static_cast<unsigned char>(i * 8), static_cast<unsigned char>(j * 8), 77, 255};
  };
  IsoTileTexture texture;
  // Top face: source (0, 0) lands at (30, 0), (31, 0) at (61, 15), and the centre (15, 15) at (30,
  // 15). Side A keeps each column but moves it down half its x, so (30, 31) lands at (30, 46).
  // Side B starts column 0 at row 15 and rises half a pixel per column. The flat face is the
  // source unchanged.
  texture.CreateTexture(&source);
  EXPECT_EQ(At(texture.GetTop(), 30, 0), pixel(0, 0));
  EXPECT_EQ(At(texture.GetTop(), 61, 15), pixel(31, 0));
  EXPECT_EQ(At(texture.GetTop(), 30, 15), pixel(15, 15));
  EXPECT_EQ(At(texture.GetTop(), 0, 15), pixel(0, 30));  // (1, 31) would land on row 16
  EXPECT_EQ(At(texture.GetTop(), 0, 0).a, 0);            // outside the diamond
  EXPECT_EQ(At(texture.GetSideA(), 0, 0), pixel(0, 0));
  EXPECT_EQ(At(texture.GetSideA(), 30, 15 + 31), pixel(30, 31));
  EXPECT_EQ(At(texture.GetSideA(), 30, 0).a, 0);
  EXPECT_EQ(At(texture.GetSideB(), 0, 15), pixel(0, 0));
  EXPECT_EQ(At(texture.GetSideB(), 30, 0), pixel(30, 0));
  EXPECT_EQ(At(texture.GetSideB(), 30, 46).a, 0);
  EXPECT_EQ(At(texture.GetFlat(), 31, 31), pixel(31, 31));
  source.Destroy();
}

TEST_F(TextureLookupListTest, SmallTextureCopiesWhatItHasAndNullSourceIsRefused) {
  ImageObject small;
  small.Create(5, 3, nullptr);
  small.ClearToColor(9, 99, 199, 255);
  IsoTileTexture texture;
  // A 5 x 3 source fills only that corner of the flat face, leaving the rest transparent, and its
  // colour still reaches the top face at (30, 0).
  texture.CreateTexture(&small);
  EXPECT_EQ(At(texture.GetFlat(), 4, 2), (Rgba{9, 99, 199, 255}));
  EXPECT_EQ(At(texture.GetFlat(), 5, 2).a, 0);
  EXPECT_EQ(At(texture.GetFlat(), 4, 3).a, 0);
  EXPECT_EQ(At(texture.GetFlat(), 31, 31).a, 0);
  EXPECT_EQ(At(texture.GetTop(), 30, 0), (Rgba{9, 99, 199, 255}));
  small.Destroy();

  LogCapture log;
  IsoTileTexture untouched;
  // A null source logs a line instead of building faces.
  untouched.CreateTexture(nullptr);
  EXPECT_EQ(log.Text(), "Failed to create texture, bitmap was NULL\n");
  EXPECT_EQ(At(untouched.GetTop(), 30, 10).a, 0);  // made transparent, not left undefined
}

TEST_F(TextureLookupListTest, OpenGLModeFacesAreTheFlatImage) {
  // With gOpenGLMode set, each face getter returns the flat image itself, so one image serves all
  // four.
  gOpenGLMode = true;
  IsoTileTexture texture;
  EXPECT_EQ(texture.GetTop(), texture.GetFlat());
  EXPECT_EQ(texture.GetSideA(), texture.GetFlat());
  EXPECT_EQ(texture.GetSideB(), texture.GetFlat());
}

}  // namespace
