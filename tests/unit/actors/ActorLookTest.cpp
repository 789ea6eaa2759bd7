#include <gtest/gtest.h>

#include <string>

#include "ActorsFixture.h"
#include "actors/ActorImage.h"
#include "actors/npc/NonPlayingCharacter.h"
#include "actors/objects/ProjectileBase.h"
#include "resources/ImageObject.h"
#include "world/Camera.h"
#include "world/CameraManager.h"

namespace {

// A picture whose pixels all differ, with a half-transparent column.
void PaintPattern(ImageObject& image) {
  image.SetAsTarget();
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const unsigned char alpha = x == 1 ? 128 : 255;
      al_put_pixel(x, y, al_map_rgba(alpha * x / 8, alpha * y / 8, alpha / 2, alpha));
    }
  }
}

void ExpectSamePixels(ALLEGRO_BITMAP* got, ALLEGRO_BITMAP* wanted) {
  for (int y = 0; y < al_get_bitmap_height(wanted); ++y) {
    for (int x = 0; x < al_get_bitmap_width(wanted); ++x) {
      ASSERT_EQ(PixelAt(got, x, y), PixelAt(wanted, x, y)) << x << ", " << y;
    }
  }
}

// Drawing a picture through a box of its own, as an actor's look was drawn, and straight onto
// the target give the same pixels: clipped to the box, at the picture's offset, mirrored inside
// the box and with the box.
TEST(DrawThroughBoxTest, GivesThePixelsOfDrawingThroughTheBox) {
  StartAllegroHeadless();
  struct Case {
    int offsetX, offsetY, boxW, boxH, inner, outer;
  } cases[] = {
      {0, 0, 8, 6, 0, 0}, {0, 0, 3, 2, 0, 0},  {0, 0, 4, 3, 1, 0},
      {0, 0, 4, 3, 2, 1}, {-2, 1, 5, 5, 1, 2}, {2, -1, 5, 3, 3, 3},
      {1, 1, 9, 9, 0, 1}, {-7, 0, 5, 5, 0, 0}, {0, 0, 4, 3, 0, 3},
  };
  ImageObject picture;
  picture.Create(6, 4, nullptr);
  PaintPattern(picture);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.offsetX << ", " << c.offsetY << " in " << c.boxW << " x "
                                      << c.boxH << ", flags " << c.inner << " / " << c.outer);
    picture.SetDrawOffset(c.offsetX, c.offsetY);
    ImageObject box, through, straight;
    box.Create(c.boxW, c.boxH, nullptr);
    box.ClearToTransparent();
    picture.DrawAt(0, 0, c.inner);
    for (ImageObject* target : {&through, &straight}) {
      target->Create(16, 12, nullptr);
      target->ClearToColor(20, 90, 30, 255);
    }
    through.SetAsTarget();
    box.DrawAt(3, 2, c.outer);
    straight.SetAsTarget();
    DrawThroughBox(picture, c.inner, c.boxW, c.boxH, c.outer, 3, 2);
    ExpectSamePixels(straight.GetBitmap(), through.GetBitmap());
  }
}

class ActorLookTest : public ActorsFixture {
 protected:
  ActorLookTest() {
    view.Create(800, 600, &gOpenGLMode);
    hat = AddImage("Items", "hat", 4, 4);
    hat->ClearToColor(0, 0, 0, 0);
    ball = library.FindByName<ImageObject>("ball");
  }
  ~ActorLookTest() override { view.Destroy(); }

  // A dialogue NPC of 10 x 10 whose left and top edges are at `left`, showing the ball, and the
  // hat over it when `hatted`.
  NonPlayingCharacter* Walker(const char* name, int left, bool hatted) {
    const std::string centre = std::to_string(left + 5);
    EXPECT_TRUE(Run("NPCM_AddNPC('" + std::string(name) +
                    "', 'DialogueNPC') NPC_SetCoordinateData(" + centre + ", " + centre +
                    R"(, 0, 10, 10, 4)
      NPC_SetDisplayData(0, 0, 10, 10)
      NPC_AllocateStateVariables(1) NPC_SetStateVariable(0, 'Moving', 1)
      AIM_CreateObject('step', 'AnimationsList', 'Animation') Anim_DeclareSizes(8, 2)
      for row = 0, 7 do Anim_SetFrame(row, 0, 'ball') Anim_SetFrame(row, 1, 'hat') end
      Anim_SetDuration(1)
      AIM_CreateObject('hatOnly', 'AnimationsList', 'Animation') Anim_DeclareSizes(8, 1)
      for row = 0, 7 do Anim_SetFrame(row, 0, 'hat') end Anim_SetDuration(1)
      AIM_CreateObject('body', 'AIDrawingPackageList', 'AIDrawingPackage')
      AIDP_AllocateSpace(1) AIDP_SetAnimation(0, 'step')
      AIM_CreateObject('top', 'AIDrawingPackageList', 'AIDrawingPackage')
      AIDP_AllocateSpace(1) AIDP_SetAnimation(0, 'hatOnly')
      AIM_SetActiveAIObject('DrawingList', 'NPC', '', 'AIDrawingList')
      AIDL_AddAI('Body', 'body')
      AIDL_SetBaseStateToActive() AIS_AddState('Walking', 0, 'NPC', '', 'St|Moving', 0)
    )" + (hatted ? "AIDL_AddAI('Hat', 'top')" : "")));
    return static_cast<NonPlayingCharacter*>(entities.GetActiveNPC());
  }

  // The view's pixel at the world's (x, y) after the NPCs are drawn onto it afresh.
  Rgba Shown(int x, int y) {
    view.ClearToBlack();
    Camera* camera = cameras->GetActiveCamera();
    entities.Draw(&view, camera);
    return PixelAt(view.GetBitmap(), x - camera->GetViewX(), y - camera->GetViewY());
  }

  ImageObject view;
  ImageObject* ball = nullptr;
  ImageObject* hat = nullptr;
};

// An animation frame repainted in place (same image, same bitmap) shows on the next frame, for a
// look of one picture and for one of several layers, which is kept between frames.
TEST_F(ActorLookTest, AFrameRepaintedInPlaceShowsOnTheNextFrame) {
  Walker("plain", 10, false);
  Walker("layered", 30, true);
  for (int left : {10, 30}) {
    SCOPED_TRACE(left == 10 ? "one layer" : "two layers");
    ball->ClearToColor(200, 40, 40, 255);
    EXPECT_EQ(Shown(left + 2, left + 2), (Rgba{200, 40, 40, 255}));
    ball->ClearToColor(10, 220, 90, 255);
    EXPECT_EQ(Shown(left + 2, left + 2), (Rgba{10, 220, 90, 255}));
    // A pixel written through the bitmap while the image is the target.
    ball->SetAsTarget();
    al_put_pixel(0, 0, al_map_rgb(1, 2, 3));
    EXPECT_EQ(Shown(left, left), (Rgba{1, 2, 3, 255}));
    EXPECT_EQ(Shown(left + 1, left), (Rgba{10, 220, 90, 255}));
  }
}

// A layered look is drawn into the NPC's appearance only when what it shows changes: the
// animation's frame, a layer's palette or a picture's pixels.
TEST_F(ActorLookTest, ALayeredLookIsRedrawnOnlyWhenItsInputsChange) {
  NonPlayingCharacter* walker = Walker("walker", 20, true);
  const ImageObject* appearance = walker->GetAppearance();
  Shown(0, 0);
  const uint64_t drawn = appearance->GetContentVersion();
  Shown(0, 0);
  EXPECT_EQ(appearance->GetContentVersion(), drawn);
  hat->SetAsTarget();
  al_put_pixel(3, 3, al_map_rgb(250, 250, 0));
  EXPECT_EQ(Shown(23, 23), (Rgba{250, 250, 0, 255}));
  EXPECT_NE(appearance->GetContentVersion(), drawn);
  const uint64_t redrawn = appearance->GetContentVersion();
  // The body's animation moves on to its second frame, the hat.
  *walker->GetPropertyAddress("AnimTimer").AsInteger() = 1;
  EXPECT_EQ(Shown(22, 22), (Rgba{0, 0, 0, 255}));
  EXPECT_NE(appearance->GetContentVersion(), redrawn);
}

// A projectile's picture repainted in place shows.
TEST_F(ActorLookTest, AProjectilePictureRepaintedInPlaceShows) {
  ASSERT_TRUE(
      Run("AIM_CreateObject('fly', 'AnimationsList', 'Animation') Anim_DeclareSizes(1, 1)"
          " Anim_SetFrame(0, 0, 'hat') Anim_SetDuration(1)"
          " OBJM_CreateObject('p', 'Projectile') OBJPB_SetCoordinateData(30, 30, 0, 4, 4, 4)"
          " OBJPB_SetDisplayData('fly', 'hat', 0, 0, 0)"));
  auto* projectile = static_cast<ProjectileBase*>(objects->GetActiveObject());
  const auto shown = [&] {
    view.ClearToBlack();
    Camera* camera = cameras->GetActiveCamera();
    projectile->Draw(&view, camera);
    return PixelAt(view.GetBitmap(), 28 - camera->GetViewX(), 28 - camera->GetViewY());
  };
  hat->ClearToColor(0, 0, 255, 255);
  EXPECT_EQ(shown(), (Rgba{0, 0, 255, 255}));
  hat->ClearToColor(255, 0, 0, 255);
  EXPECT_EQ(shown(), (Rgba{255, 0, 0, 255}));
}

}  // namespace
