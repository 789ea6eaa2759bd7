#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/objects/ObjectBase.h"
#include "actors/objects/ObjectManager.h"
#include "actors/shooter/ShooterEnemyBase.h"
#include "actors/shooter/ShooterMiniGameManager.h"
#include "core/EntityManager.h"
#include "core/RootEntity.h"
#include "gui/GUIKind.h"
#include "gui/widgets/GUIEnvironmentWindow.h"
#include "support/GUIFixture.h"
#include "support/PlayerStandIn.h"
#include "support/TempDir.h"
#include "world/Camera.h"
#include "world/CameraManager.h"
#include "world/ChunkLoader.h"
#include "world/ChunkedLevelKind.h"
#include "world/MapManager.h"

namespace {

using Calls = std::vector<std::string>;

// A level whose two layers say when they are drawn.
class RecordingLevel : public ChunkLoader {
 public:
  explicit RecordingLevel(Calls& calls) : calls(calls) {}
  // Reads nothing and returns 0; only the order of the two layer draws matters to the tests.
  int32_t OpenLevel(const char*) override { return 0; }
  void DrawLower(const Camera&) override { calls.push_back("lower"); }
  void DrawUpper(const Camera&) override { calls.push_back("upper"); }

 private:
  // Refers to the fixture's list, so the level must not outlive the fixture.
  Calls& calls;
};

// An entity that says when it is drawn and paints the view's pixels with their coordinates.
class PaintingEntity : public RootEntity {
 public:
  explicit PaintingEntity(Calls& calls) : calls(calls) {}
  void Draw(ImageObject* target, Camera*) override {
    calls.push_back("entities");
    // The entity draws into the camera's image, so it selects that image as Allegro's target
    // before putting pixels.
    target->SetAsTarget();
    // Paints at most 8 by 8 pixels, bounded both by the view's size and by 8, so a 4 by 3 view
    // gets all 12 of its pixels painted.
    for (int y = 0; y < target->GetHeight() && y < 8; ++y) {
      for (int x = 0; x < target->GetWidth() && x < 8; ++x) al_put_pixel(x, y, Colour(x, y));
    }
  }
  // Every channel stays within a byte for x and y below 8 (30 * 7 = 210). For example, pixel (3,
  // 2) becomes (90, 60, 90).
  static ALLEGRO_COLOR Colour(int x, int y) { return al_map_rgb(30 * x, 30 * y, 90); }

 private:
  Calls& calls;
};

// A world object that says when it is drawn.
class RecordingObject : public ObjectBase {
 public:
  explicit RecordingObject(Calls& calls) : calls(calls) {}
  void Draw(ImageObject*, Camera*) override { calls.push_back("objects"); }

 private:
  Calls& calls;
};

// A child widget that says when it is drawn.
class NamedChild : public RecordingWidget {
 public:
  // Null by default, so a child that has no list only draws as a plain RecordingWidget.
  Calls* calls = nullptr;

 protected:
  void Draw(const GUIContext& context) override {
    // The name is recorded before the base draw, so the list's order is the children's draw order.
    if (calls != nullptr) calls->push_back(GetName());
    RecordingWidget::Draw(context);
  }
};

// Mirrors Colour as seen on screen, with opaque alpha; Expected(3, 2) is {90, 60, 90, 255}.
Rgba Expected(int x, int y) {
  return Rgba{static_cast<unsigned char>(30 * x), static_cast<unsigned char>(30 * y), 90, 255};
}

class GUIEnvironmentWindowTest : public GUIFixture {
 protected:
  // The base fixture starts these three services; the references below read their globals, so
  // those globals exist before the members are initialised.
  GUIEnvironmentWindowTest() : GUIFixture({"entity registry", "camera manager", "object manager"}) {
    std::vector<MapReader> readers = MapManager::DefaultTable();
    // The table's last row is swapped for one whose loader is a RecordingLevel writing into this
    // fixture's list.
    readers.back() =
        ChunkedLevelKind::Row([this] { return std::make_unique<RecordingLevel>(calls); });
    map = std::make_unique<MapManager>(std::move(readers));
    startup.Bind<gMapManager>(map.get());
  }
  ~GUIEnvironmentWindowTest() override {
    // Unbinds the global before freeing the manager, so gMapManager never points at a destroyed
    // object.
    startup.Bind<gMapManager>(nullptr);
    map.reset();
  }

  // A small camera, made active: its view is easy to check pixel by pixel.
  Camera* SmallCamera(int w, int h) {
    Camera* camera = cameras.AddCamera("Small", 0, 0, w, h);
    cameras.SetActiveCamera(camera);
    return camera;
  }

  // The "Default" camera in a wide world, with the player far to its right.
  Camera* DefaultCameraChasingAFarPlayer() {
    // Placing the player's centre at x = 5000 in a world 10000 wide gives the camera room to move
    // right on every frame.
    player.PlaceCentre(5000, 300);
    startup.Bind<gWorldPlayer>(&player);
    Camera* camera = cameras.FindCamera("Default");
    camera->SetBoundaries(0, 0, 10000, 600);
    return camera;
  }

  TempDir dir;
  Calls calls;
  CameraManager& cameras = *gCameraManager;
  EntityManager& entities = *gEntityManager;
  ObjectManager& objects = *gObjectManager;
  std::unique_ptr<MapManager> map;
  PlayerStandIn player;
};

// Expects the level's lower layer, player, shooter enemies, entities, objects, children and then
// the level's upper layer, in that order, within a single frame.
TEST_F(GUIEnvironmentWindowTest, DrawsTheWorldIntoTheViewInItsFixedOrder) {
  dir.Write("Level.plf", "");
  map->TransitionMap("Level");
  player.onDraw = [this](ImageObject*, Camera*) { calls.push_back("player"); };
  startup.Bind<gWorldPlayer>(&player);
  // An enemy of the shooter mini-game, animated right before it is drawn.
  struct ShooterEnemy : ShooterEnemyBase {
    explicit ShooterEnemy(Calls& calls) : calls(calls) {}
    void Animate() override { calls.push_back("shooter"); }
    Calls& calls;
  };
  ShooterMiniGameManager shooter;
  shooter.AddEnemy("enemy", new ShooterEnemy(calls));
  shooter.SetActive(true);
  startup.Bind<gShooterMiniGameManager>(&shooter);
  entities.RegisterInAll("npc", new PaintingEntity(calls));
  objects.Add("crate", new RecordingObject(calls));
  auto* window = Add<GUIEnvironmentWindow>("EnvironmentWindow", nullptr, 0, 0, 800, 600);
  // Front is added before Back, yet the expected order draws Back first.
  Add<NamedChild>("Front", window, 0, 0, 4, 4)->calls = &calls;
  Add<NamedChild>("Back", window, 0, 0, 4, 4)->calls = &calls;
  // Drops whatever was recorded while the level and widgets were set up, so only the frame's draws
  // are compared.
  calls.clear();

  DrawFrame();
  EXPECT_EQ(calls,
            (Calls{"lower", "player", "shooter", "entities", "objects", "Back", "Front", "upper"}));
  EXPECT_EQ(window->GetView(), cameras.FindCamera("Default")->GetImage());
  EXPECT_TRUE(window->IsDirty());
  // Drawn again on the next frame, and a missing shooter manager is skipped.
  startup.Bind<gShooterMiniGameManager>(nullptr);
  calls.clear();
  DrawFrame();
  EXPECT_EQ(calls, (Calls{"lower", "player", "entities", "objects", "Back", "Front", "upper"}));
}

// The 4 by 3 view is stretched over a window that is scale times larger, so each view pixel fills
// a scale by scale block that starts at (10 + x * scale, 20 + y * scale).
TEST_F(GUIEnvironmentWindowTest, ScalesTheViewWithItsChildrenIntoTheWindow) {
  SmallCamera(4, 3);
  entities.RegisterInAll("npc", new PaintingEntity(calls));
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    auto* window =
        Add<GUIEnvironmentWindow>("EnvironmentWindow", nullptr, 10, 20, 4 * scale, 3 * scale);
    // A white child over view pixel (3, 2).
    Add("Child", window, 3, 2, 1, 1);
    ALLEGRO_BITMAP* shown = DrawFrame();
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        const Rgba wanted = x == 3 && y == 2 ? Rgba{255, 255, 255, 255} : Expected(x, y);
        // Checks the first and last pixel of each block; at scale 1 these are the same pixel.
        for (int d : {0, scale - 1}) {
          EXPECT_EQ(PixelAt(shown, 10 + x * scale + d, 20 + y * scale + d), wanted)
              << x << ", " << y;
        }
      }
    }
    // The first column right of the window (x = 14 at scale 1, 18 at scale 2) stays black.
    EXPECT_EQ(PixelAt(shown, 10 + 4 * scale, 20), (Rgba{0, 0, 0, 255}));
    // Hides this window so the next iteration's window is the only one drawn.
    window->Hide();
  }
}

// The world lands inside the window's rectangle only, bordered or not, and a window reaching past
// the frame shows the part of the world inside the frame.
TEST_F(GUIEnvironmentWindowTest, TheWorldStaysInsideTheWindowsRectangle) {
  // An entity whose picture covers the view and more on every side.
  struct Covering : RootEntity {
    ImageObject* picture = nullptr;
    void Draw(ImageObject* target, Camera*) override {
      target->SetAsTarget();
      // A 12 by 12 picture drawn at (-3, -3) overflows the 4 by 3 view on every side, so any leak
      // outside the window would show as red.
      picture->DrawAt(-3, -3, 0);
    }
  };
  auto* covering = new Covering();
  covering->picture = SolidPicture("Red", 12, 12, Rgba{255, 0, 0, 255});
  entities.RegisterInAll("npc", covering);
  SmallCamera(4, 3);
  const Rgba red{255, 0, 0, 255}, black{0, 0, 0, 255};
  for (bool bordered : {false, true}) {
    SCOPED_TRACE(bordered ? "bordered" : "plain");
    auto* window = Add<GUIEnvironmentWindow>("EnvironmentWindow", nullptr, 10, 20, 4, 3);
    if (bordered) window->SetBorderFlag(1);
    ALLEGRO_BITMAP* shown = DrawFrame();
    // The window's top-left and bottom-right corners are red.
    for (const auto& [x, y] : {std::pair{10, 20}, {13, 22}}) EXPECT_EQ(PixelAt(shown, x, y), red);
    // One pixel past each edge, and one pixel diagonally away, is black.
    for (const auto& [x, y] : {std::pair{9, 20}, {14, 20}, {10, 19}, {10, 23}, {15, 25}}) {
      EXPECT_EQ(PixelAt(shown, x, y), black) << x << ", " << y;
    }
    window->Hide();
  }
  // The window begins two pixels left of the frame, so only view columns 2 and 3 land on screen,
  // in columns 0 and 1.
  Add<GUIEnvironmentWindow>("Left", nullptr, -2, 0, 4, 3);
  ALLEGRO_BITMAP* shown = DrawFrame();
  EXPECT_EQ(PixelAt(shown, 1, 2), red);
  // Column 2 lies past the window's right edge, at x = -2 + 4, so it stays black.
  EXPECT_EQ(PixelAt(shown, 2, 0), black);
}

// The log holds one pair of lines over two frames: the first frame makes Default active, and the
// second frame finds it.
TEST_F(GUIEnvironmentWindowTest, WithoutAnActiveCameraTheDefaultIsTakenOnce) {
  cameras.SetActiveCamera(nullptr);
  Add<GUIEnvironmentWindow>("EnvironmentWindow", nullptr, 0, 0, 80, 60);
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(log.Text(),
            "Display Manager reports there is no active Camera.\n"
            "Setting the Active to the Default.\n");
  EXPECT_EQ(cameras.GetActiveCamera(), cameras.FindCamera("Default"));
}

TEST_F(GUIEnvironmentWindowTest, ACameraWithoutAViewDrawsNothingAndSaysSoEveryFrame) {
  // A zero-width camera has no view, so each frame logs its line and draws neither the world nor
  // the window's children.
  SmallCamera(0, 3);
  objects.Add("crate", new RecordingObject(calls));
  auto* window = Add<GUIEnvironmentWindow>("EnvironmentWindow", nullptr, 0, 0, 8, 6);
  Add<NamedChild>("Child", window, 0, 0, 4, 4)->calls = &calls;
  DrawFrame();
  ALLEGRO_BITMAP* shown = DrawFrame();
  EXPECT_EQ(log.Text(),
            "Camera does not have an active view...\n"
            "Camera does not have an active view...\n");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(window->GetView(), nullptr);
  EXPECT_EQ(PixelAt(shown, 1, 1), (Rgba{0, 0, 0, 255}));
  // The window's own buffer stays fully transparent, while the screen under it stays black.
  EXPECT_EQ(PixelAt(window->GetBuffer()->GetBitmap(), 1, 1), (Rgba{0, 0, 0, 0}));
}

TEST_F(GUIEnvironmentWindowTest, HiddenOrUnsizedWindowsDrawNoWorldAndDoNotFollow) {
  Camera* camera = DefaultCameraChasingAFarPlayer();
  Add<GUIEnvironmentWindow>("Unsized");
  Add<GUIEnvironmentWindow>("Hidden", nullptr, 0, 0, 80, 60)->Hide();
  entities.RegisterInAll("npc", new PaintingEntity(calls));
  DrawFrame();
  EXPECT_TRUE(calls.empty());
  // Neither the unsized window nor the hidden one draws, and the camera is not moved toward the
  // far player.
  EXPECT_EQ(camera->GetPositionX(), 0);
}

TEST_F(GUIEnvironmentWindowTest, TwoWindowsOnOneCameraFollowOncePerFrame) {
  Camera* camera = DefaultCameraChasingAFarPlayer();
  Add<GUIEnvironmentWindow>("EnvironmentWindow", nullptr, 0, 0, 80, 60);
  Add<GUIEnvironmentWindow>("Minimap", nullptr, 100, 0, 40, 30);
  DrawFrame();
  // The camera moves 100 per frame, not 200, although two windows share it, and its view's x
  // follows its position.
  EXPECT_EQ(camera->GetPositionX(), 100);
  DrawFrame();
  EXPECT_EQ(camera->GetPositionX(), 200);
  EXPECT_EQ(camera->GetViewX(), 200);
}

TEST_F(GUIEnvironmentWindowTest, TheFactoryMakesItAndItTakesNoInputOfItsOwn) {
  std::unique_ptr<GUIBaseObject> made = CreateGUIObject("GUIEnvironmentWindow");
  ASSERT_NE(made, nullptr);
  // The factory's object carries type code 3500 and answers no property.
  EXPECT_EQ(made->GetType(), 3500);
  EXPECT_FALSE(made->LookupProperty("Anything").IsAlive());

  auto* window = Add<GUIEnvironmentWindow>("EnvironmentWindow", nullptr, 0, 0, 800, 600);
  // With no child under the point, the window handles neither a press nor a release.
  EXPECT_FALSE(Mouse(GUIBaseObject::kPress, 50, 50));
  EXPECT_FALSE(Mouse(GUIBaseObject::kRelease, 50, 50));
  // Children hear the window's own (unscaled) coordinates.
  RecordingWidget* button = Add("Button", window, 40, 40, 20, 20);
  button->answer = true;
  EXPECT_TRUE(Mouse(GUIBaseObject::kPress, 50, 50));
  // The child hears the press at the same (50, 50) that was sent to the window.
  EXPECT_EQ(button->Clicks(), (std::vector<RecordingWidget::Heard>{{0, 50, 50}}));
}

}  // namespace
