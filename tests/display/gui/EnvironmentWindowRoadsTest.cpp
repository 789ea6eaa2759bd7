// The world through the environment window on video bitmaps, on both roads: drawn straight into
// the window's rectangle of the frame when the window has the camera's size, through the
// camera's view when it scales it. Both roads give the pixels of the world drawn into a view of
// its own, and nothing lands outside the window.

#include <gtest/gtest.h>
// After gtest: the GL headers bring X11 macros that clash with its names.
#include <allegro5/allegro_opengl.h>

#include <memory>
#include <string>

#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/RootEntity.h"
#include "gui/GUIManager.h"
#include "gui/widgets/GUIEnvironmentWindow.h"
#include "resources/HeldDrawing.h"
#include "resources/ImageObject.h"
#include "support/GLDisplay.h"
#include "support/GlobalsFixture.h"
#include "support/HeadlessStartup.h"
#include "world/CameraManager.h"

namespace {

// Draws the pattern at three places, one mirrored and two reaching past the view's edges.
class PatternEntity : public RootEntity {
 public:
  explicit PatternEntity(ImageObject& pattern) : pattern(pattern) {}
  void Draw(ImageObject* target, Camera*) override {
    target->SetAsTarget();
    pattern.DrawAt(10, 8, 0);
    pattern.DrawAt(-12, 30, ALLEGRO_FLIP_HORIZONTAL);
    pattern.DrawAt(50, 40, ALLEGRO_FLIP_VERTICAL);
  }

 private:
  ImageObject& pattern;
};

class EnvironmentWindowRoadsTest : public GlobalsFixture {
 protected:
  void SetUp() override {
    display = SharedGLDisplay();
    if (display == nullptr) {
      ASSERT_TRUE(GLDisplayError().empty()) << GLDisplayError();
      GTEST_SKIP() << "no X display";
    }
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    pattern.Wrap(MakePatternBitmap(32, 24), &gOpenGLMode);
    startup.KeepCallersDisplay();
    startup.Run({"entity registry", "GUI manager"});
    gui = gGUIManager;
    gEntityManager->RegisterInAll("pattern", new PatternEntity(pattern));
    cameras = std::make_unique<CameraManager>("Default", 0, 0, 64, 48);
    // A camera as small as the frames read back.
    startup.Bind<gCameraManager>(cameras.get());
    ASSERT_TRUE(gui->SetActiveObjectList("Base"));
  }
  void TearDown() override {
    startup.Destroy<gGUIManager>();
    startup.Bind<gCameraManager>(nullptr);
    cameras.reset();
    frame.Destroy();
    if (pattern.GetBitmap() != nullptr) al_destroy_bitmap(pattern.GetBitmap());
    ResetGlobals();
    if (display != nullptr) al_set_target_backbuffer(display);
  }

  // The frame on the road, with the window at (x, y) of w x h.
  PixelImage Frame(bool openGL, int x, int y, int w, int h) {
    gOpenGLMode = openGL;
    auto* window = new GUIEnvironmentWindow();
    gui->AddToActiveList("EnvironmentWindow", window);
    window->SetDimensions(x, y, w, h);
    frame.Create(160, 120, &gOpenGLMode);
    gui->Draw(frame);
    PixelImage shown = ReadPixels(frame.GetBitmap());
    window->Hide();
    return shown;
  }

  // The world drawn into a camera-sized view of its own on the Allegro road.
  PixelImage World() {
    gOpenGLMode = false;
    ImageObject view;
    view.Create(64, 48, &gOpenGLMode);
    view.ClearToBlack();
    view.SetAsTarget();
    {
      const HeldDrawing hold;
      gEntityManager->Draw(&view, cameras->FindCamera("Default"));
    }
    PixelImage world = ReadPixels(view.GetBitmap());
    view.Destroy();
    return world;
  }

  ALLEGRO_DISPLAY* display = nullptr;
  ImageObject pattern;
  HeadlessStartup startup;
  std::unique_ptr<CameraManager> cameras;
  GUIManager* gui = nullptr;
  ImageObject frame;
};

// The part of the frame at (x, y) of the world's size.
PixelImage Cut(const PixelImage& image, int x, int y, int w, int h) {
  PixelImage part{w, h, {}};
  for (int row = 0; row < h; ++row) {
    const uint8_t* from = image.At(x, y + row);
    part.rgba.insert(part.rgba.end(), from, from + 4 * w);
  }
  return part;
}

TEST_F(EnvironmentWindowRoadsTest, BothRoadsShowTheWorldInsideTheWindowOnly) {
  const PixelImage world = World();
  for (bool openGL : {false, true}) {
    SCOPED_TRACE(openGL ? "OpenGL" : "Allegro");
    const PixelImage shown = Frame(openGL, 30, 20, 64, 48);
    EXPECT_EQ(ComparePixels(world, Cut(shown, 30, 20, 64, 48), 0), "");
    // The frame around the window stays black.
    for (const auto& [x, y] : {std::pair{29, 30}, {94, 30}, {40, 19}, {40, 68}, {150, 110}}) {
      const uint8_t* p = shown.At(x, y);
      EXPECT_EQ(std::string({char(p[0]), char(p[1]), char(p[2]), char(p[3])}),
                std::string({0, 0, 0, char(255)}))
          << x << ", " << y;
    }
  }
  // Scaled by two: the roads agree pixel for pixel.
  EXPECT_EQ(ComparePixels(Frame(false, 10, 5, 128, 96), Frame(true, 10, 5, 128, 96), 0), "");
}

}  // namespace
