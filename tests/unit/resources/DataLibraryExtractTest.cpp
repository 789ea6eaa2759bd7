// The data library's loaders against image containers written by the container writer.

#include <gtest/gtest.h>

#include "ImageContainerWriter.h"
#include "core/Globals.h"
#include "resources/DataLibrary.h"
#include "resources/ExternalImageManager.h"
#include "resources/ImageObject.h"
#include "resources/PaletteSet.h"
#include "resources/PortraitHolder.h"
#include "support/AllegroHeadless.h"
#include "support/LuaFixture.h"

namespace {

using namespace image_container;

// Colours written into the container; Pal holds them as two palettes of two (red, green, then
// blue, white), and the Sprite pixels drawn under palette 0 or 1 come out as one pair or the
// other.
const Colour kRed{255, 0, 0, 255};
const Colour kGreen{0, 255, 0, 255};
const Colour kBlue{0, 0, 255, 255};
const Colour kWhite{255, 255, 255, 255};
const Colour kYellow{255, 255, 0, 255};
// Fill colour of the target, so a pixel still grey after a draw was not drawn over.
const Rgba kGrey{50, 50, 50, 255};

// PixelAt answers Rgba, so container colours are converted before they are compared.
Rgba AsRgba(Colour c) { return {c.r, c.g, c.b, c.a}; }

class DataLibraryExtractTest : public LuaFixture {
 protected:
  // Allegro is started before any bitmap is made, and images.sif is written anew for each test so
  // scripts can open it with EIM_OpenFile.
  DataLibraryExtractTest() : LuaFixture({"data library", "image container manager"}) {
    StartAllegroHeadless();
    ContainerWriter writer;
    // Two palettes of two colours each; its palette count is checked as 2 below.
    writer.Add("Pal", PaletteRecordBytes(2, 2, {kRed, kGreen, kBlue, kWhite}));
    // 4 x 1 cropped to its middle two pixels: red, green at draw offset (1, 0).
    writer.Add("Sprite", CroppedImageRecordBytes(4, 1, 1, 0, 2, 1, {kRed, kGreen}));
    // A 1 x 1 unpaletted image, loaded both as a plain bitmap and as a portrait.
    writer.Add("Face", ImageRecordBytes(1, 1, {kYellow}));
    ContainerWriter::WriteFile("images.sif", writer.Compressed());
    // An 8 x 8 target leaves room for every row and offset the tests draw at.
    target = FilledBitmap(8, 8, kGrey);
  }
  // The container is closed before the fixture's Lua state goes, and the target is cleared before
  // its bitmap is destroyed so no destroyed bitmap stays the drawing target.
  ~DataLibraryExtractTest() override {
    images.CloseFile();
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(target);
  }

  // Draws the image at (0, y) of the grey target and answers its first three pixels of that row.
  std::vector<Rgba> DrawnRow(const ImageObject* image, int y) {
    // Extraction leaves the new image as the target, so the target is set again before each draw.
    al_set_target_bitmap(target);
    image->Draw(0, y);
    return {PixelAt(target, 0, y), PixelAt(target, 1, y), PixelAt(target, 2, y)};
  }

  // References to the globals the fixture's startup made for the named subsystems.
  ExternalImageManager& images = *gExternalImageManager;
  DataLibrary& library = *gDataLibrary;
  ALLEGRO_BITMAP* target;
};

TEST_F(DataLibraryExtractTest, AScriptFillsTheTreeFromACompressedContainer) {
  ASSERT_TRUE(Run(R"(
    EIM_OpenFile("images.sif")
    DL_AddSection("Images")
    DL_AddCatalogue("Images", "Misc")
    DL_AddHeading("Images", "Misc", "Palettes")
    DL_ExtractPalette("Pal", "Images", "Misc", "Palettes", "Main")
    DL_AddHeading("Images", "Misc", "Sprites")
    DL_SetActiveObject("Images", "Misc", "Palettes", "Main")
    DL_ExtractBitmapWithPalette("Sprite", "Hero")
    DL_ExtractBitmapWithPalette("Sprite", "Images", "Misc", "Sprites", "Hero9",
                                "Images", "Misc", "Palettes", "Main")
    DL_ExtractBitmap("Face", "Plain")
    DL_ExtractBitmap("Face", "Images", "Misc", "Sprites", "Plain5")
    DL_AddCatalogue("Images", "Portraits")
    DL_AddHeading("Images", "Portraits", "Corvella")
    DL_ExtractPortrait("Face", "Images", "Portraits", "Corvella", "Smile")
    DL_ExtractPortrait("Nope", "Images", "Portraits", "Corvella", "Missing")
    EIM_CloseFile()
  )"));
  // Only the Nope portrait logs; every other extraction succeeds silently.
  EXPECT_EQ(log.Text(),
            "ExternalImageManager::GetBitmapFromActiveFile - Warning, Nope not found\n");

  const PaletteSet* palette = library.GetEntry<PaletteSet>("Images", "Misc", "Palettes", "Main");
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->GetPaletteCount(), 2);
  // The two-argument form takes the active object's palette and the newest heading (Sprites); the
  // nine-argument form names both paths, and both end up sharing the same PaletteSet.
  for (const char* name : {"Hero", "Hero9"}) {
    const ImageObject* hero = library.GetEntry<ImageObject>("Images", "Misc", "Sprites", name);
    ASSERT_NE(hero, nullptr) << name;
    EXPECT_TRUE(hero->IsPaletted()) << name;
    EXPECT_EQ(hero->GetPalette(), palette) << name;
  }
  const ImageObject* hero = library.FindByName<ImageObject>("Hero");
  // The global palette number picks which palette of the set a paletted image draws with; the same
  // index pixels give red, green under 0 and blue, white under 1.
  SetGlobalPaletteNumber(0);
  // The sprite's draw offset is (1, 0), so column 0 stays grey and its two pixels land in columns
  // 1 and 2.
  EXPECT_EQ(DrawnRow(hero, 0), (std::vector<Rgba>{kGrey, AsRgba(kRed), AsRgba(kGreen)}));
  SetGlobalPaletteNumber(1);
  // A fresh row keeps the pixels from the palette-0 draw out of the comparison.
  EXPECT_EQ(DrawnRow(hero, 1), (std::vector<Rgba>{kGrey, AsRgba(kBlue), AsRgba(kWhite)}));

  const ImageObject* plain = library.GetEntry<ImageObject>("Images", "Misc", "Sprites", "Plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->IsPaletted());
  EXPECT_EQ(DrawnRow(plain, 2)[0], AsRgba(kYellow));
  EXPECT_NE(library.FindByName<ImageObject>("Plain5"), nullptr);

  const PortraitHolder* smile =
      library.GetEntry<PortraitHolder>("Images", "Portraits", "Corvella", "Smile");
  ASSERT_NE(smile, nullptr);
  ASSERT_NE(smile->Get(), nullptr);
  EXPECT_EQ(PixelAt(smile->Get()->GetBitmap(), 0, 0), AsRgba(kYellow));
  // A portrait whose image was not found is still registered, holding no image.
  const PortraitHolder* missing = library.FindByName<PortraitHolder>("Missing");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->Get(), nullptr);
}

TEST_F(DataLibraryExtractTest, PaletteImagesNeedAPaletteOfThatKind) {
  ASSERT_TRUE(Run(R"(
    EIM_OpenFile("images.sif")
    DL_AddSection("S") DL_AddCatalogue("S", "C") DL_AddHeading("S", "C", "H")
    DL_ExtractBitmap("Face", "Face")
  )"));
  // Each script runs on its own and must log exactly its text; a lookup miss in the container logs
  // its own warning before the loader's line.
  const ScriptFailure failures[] = {
      {"DL_ExtractBitmapWithPalette('Sprite', 'NoActive')",
       "DL_ExtractBitmapWithPalette:  Failed, no active Object to cast into a Palette\n"},
      {"DL_ExtractBitmapWithPalette('Nope', 'X')",
       "ExternalImageManager::GetBitmapFromActiveFile - Warning, Nope not found\n"
       "DL_ExtractBitmapWithPalette:  Failed, no Bitmap named Nope found\n"},
      {"DL_ExtractBitmap('Nope', 'S', 'C', 'H', 'X')",
       "ExternalImageManager::GetBitmapFromActiveFile - Warning, Nope not found\n"
       "DL_ExtractBitmap:  Failed, no Bitmap named Nope found\n"},
      {"DL_ExtractPalette('Nope', 'S', 'C', 'H', 'P')",
       "ExternalImageManager::GetBitmapFromActiveFile - Warning, Nope not found\n"
       "DataLibrary - Register:  Warning, Pointer P did not exist when registered\n"},
      {"DL_ExtractBitmap('Face', 'S', 'C', 'Nope', 'X')",
       "DataLibrary - GetHeading(B):  Failed, Nope not found\n"},
  };
  ExpectFailures(failures);
  // The active object is now an image, so the cast into a palette fails just as with no active
  // object.
  ASSERT_TRUE(Run("DL_SetActiveObject('S', 'C', 'H', 'Face')"));
  ExpectFailure("DL_ExtractBitmapWithPalette('Sprite', 'Wrong')",
                "DL_ExtractBitmapWithPalette:  Failed, no active Object to cast into a Palette\n");
  // None of the failed calls left an entry behind.
  for (const char* name : {"NoActive", "Wrong", "P", "X"}) {
    EXPECT_EQ(library.FindByName(name), nullptr) << name;
  }

  // The nine-argument form registers the image without a palette when the palette path does not
  // name one.
  log.Clear();
  ASSERT_TRUE(Run(R"(
    DL_ExtractBitmapWithPalette("Sprite", "S", "C", "H", "ByImage", "S", "C", "H", "Face")
    DL_ExtractBitmapWithPalette("Sprite", "S", "C", "H", "ByNothing", "S", "C", "H", "None")
  )"));
  // Each palette path that does not resolve to a palette logs one warning, and the image is
  // registered anyway.
  EXPECT_EQ(log.Text(),
            "DataLibrary:  Warning, Root/S/C/H/Face is not a palette\n"
            "DataLibrary:  Warning, Root/S/C/H/None does not exist\n");
  for (const char* name : {"ByImage", "ByNothing"}) {
    const ImageObject* image = library.FindByName<ImageObject>(name);
    ASSERT_NE(image, nullptr) << name;
    EXPECT_FALSE(image->IsPaletted()) << name;
  }
}

// With a section but no heading there is no active heading, so the two-argument form drops the
// image without a log line.
TEST_F(DataLibraryExtractTest, TwoArgumentExtractsBeforeAnyHeadingRegisterNothingSilently) {
  ASSERT_TRUE(Run(R"(
    EIM_OpenFile("images.sif")
    DL_AddSection("S")
    DL_ExtractBitmap("Face", "Face")
  )"));
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(library.FindByName("Face"), nullptr);
}

// An extracted image is the drawing target; one that cannot be registered is destroyed again and
// leaves no target at all. Drawing onto the current target then draws nothing instead of aborting.
TEST_F(DataLibraryExtractTest, AnImageDroppedUnregisteredLeavesDrawsHarmless) {
  ASSERT_TRUE(Run(R"(
    EIM_OpenFile("images.sif")
    DL_AddSection("S") DL_AddCatalogue("S", "C") DL_AddHeading("S", "C", "H")
    DL_ExtractBitmap("Face", "Face")
    DL_ExtractBitmapWithPalette("Sprite", "Dropped")
  )"));
  // Dropped could not be registered, so the image made for it is gone and no target is left.
  EXPECT_EQ(al_get_target_bitmap(), nullptr);
  const ImageObject* face = library.FindByName<ImageObject>("Face");
  ASSERT_NE(face, nullptr);
  // Each draw form that uses the current target returns without drawing when there is none.
  face->Draw(0, 0);
  face->DrawRegion(0, 0, 1, 1, 0, 0);
  face->DrawScaled(0, 0, 1, 1, 0, 0, 2, 2);
  face->DrawRotatedAboutCentre(0, 0, 1.0f);
  EXPECT_EQ(al_get_target_bitmap(), nullptr);
  // The Onto forms name their target and still draw.
  face->DrawOnto(target, 3, 3);
  // The face's yellow pixel lands at the given (3, 3).
  EXPECT_EQ(PixelAt(target, 3, 3), AsRgba(kYellow));
}

TEST_F(DataLibraryExtractTest, LoadersNeedTheContainerManager) {
  // With the manager bound to null, building the tree still works; only the loaders refuse.
  startup.Bind<gExternalImageManager>(nullptr);
  ASSERT_TRUE(Run("DL_AddSection('S') DL_AddCatalogue('S', 'C') DL_AddHeading('S', 'C', 'H')"));
  const ScriptFailure failures[] = {
      {"DL_ExtractBitmap('Face', 'F')", "DL_ExtractBitmap:  Failed, manager not created\n"},
      {"DL_ExtractPalette('Pal', 'S', 'C', 'H', 'P')",
       "DL_ExtractPalette:  Failed, manager not created\n"},
      {"DL_ExtractPortrait('Face', 'S', 'C', 'H', 'P')",
       "DL_ExtractPortrait:  Failed, manager not created\n"},
  };
  ExpectFailures(failures);
}

}  // namespace
