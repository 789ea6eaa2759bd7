// Frames per second of a crowd drawn through an 800 x 600 environment window: 1,000 NPCs (800
// dialogue NPCs and 200 enemies, a drawing list each whose walking animation of four 32 x 32
// pictures moves on every sixth frame, the NPCs out of step) and 500 projectiles (a flight of one
// 16 x 16 picture), all in view; and the same ten times over (10,000 NPCs, 5,000 projectiles).
// Beside each, in the same run, the same pictures at the same places drawn straight onto the back
// buffer with drawing held. Each on the Allegro road and the OpenGL road. Needs an X display with
// OpenGL; under Xvfb:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/bench/bench_ActorFrame [seconds]
// The figures depend on the renderer (Mesa's software renderer under Xvfb); compare side by side.

#include <allegro5/allegro.h>

#include <cstdio>
#include <cstdlib>
#include <lua.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DisplayBench.h"
#include "actors/ai/AIManager.h"
#include "actors/objects/ObjectManager.h"
#include "actors/objects/TargetRegistry.h"
#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/RootEntity.h"
#include "core/script/LuaManager.h"
#include "core/script/PropertyManager.h"
#include "gui/GUIManager.h"
#include "gui/widgets/GUIEnvironmentWindow.h"
#include "resources/DataLibrary.h"
#include "resources/GLUtilities.h"
#include "resources/ImageObject.h"
#include "support/HeadlessStartup.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSteps = 4;
constexpr int kTicksPerStep = 6;

void Script(lua_State* state, const std::string& code) {
  if (luaL_dostring(state, code.c_str()) != 0) {
    std::fprintf(stderr, "setup failed: %s\n", lua_tostring(state, -1));
    std::exit(1);
  }
}

// A picture of the pattern (every pixel different, some half and some fully transparent).
ImageObject* PatternImage(int size) {
  auto* image = new ImageObject();
  image->Create(size, size, &gOpenGLMode);
  image->SetAsTarget();
  al_clear_to_color(al_map_rgba(0, 0, 0, 0));
  ALLEGRO_BITMAP* pattern = MakePatternBitmap(size, size);
  al_draw_bitmap(pattern, 0, 0, 0);
  al_destroy_bitmap(pattern);
  return image;
}

struct Placed {
  int x, y;
};

struct Figures {
  double actors[2] = {};  // ms per frame, by road
  double direct[2] = {};
};

Figures RunScene(int scale, double seconds) {
  const int npcs = 1000 * scale;
  const int enemies = 200 * scale;
  const int projectiles = 500 * scale;

  HeadlessStartup startup;
  startup.KeepCallersDisplay();
  startup.Run({"Lua manager", "data library", "entity registry", "property router",
               "camera manager", "AI manager", "object manager", "target registry", "map manager"});
  LuaManager& lua = *gLuaManager;
  DataLibrary& library = *gDataLibrary;
  EntityManager* entities = gEntityManager;
  MapManager* map = gMapManager;
  library.AddSection("Images");
  library.AddCatalogue("Images", "Actors");
  library.AddHeading("Images", "Actors", "Crowd");
  std::vector<ImageObject*> steps;
  for (int i = 0; i < kSteps; ++i) {
    steps.push_back(PatternImage(32));
    library.Register("Images", "Actors", "Crowd", "Step" + std::to_string(i), steps.back());
  }
  ImageObject* shot = PatternImage(16);
  library.Register("Images", "Actors", "Crowd", "Shot", shot);

  map->TransitionMap("MAPNONE");
  lua_State* state = lua.GetState();
  std::string look =
      "AIM_CreateObject('Steps', 'AnimationsList', 'Animation') Anim_DeclareSizes(8, " +
      std::to_string(kSteps) + ") for row = 0, 7 do for c = 0, " + std::to_string(kSteps - 1) +
      " do Anim_SetFrame(row, c, 'Step' .. c) end end Anim_SetDuration(" +
      std::to_string(kTicksPerStep) +
      ")"
      " AIM_CreateObject('Flight', 'AnimationsList', 'Animation') Anim_DeclareSizes(1, 1)"
      " Anim_SetFrame(0, 0, 'Shot') Anim_SetDuration(12)"
      " AIM_CreateObject('Look', 'AIDrawingPackageList', 'AIDrawingPackage')"
      " AIDP_AllocateSpace(1) AIDP_SetAnimation(0, 'Steps')";
  Script(state, look);

  std::vector<Placed> npcPlaces, shotPlaces;
  std::vector<int32_t*> timers;
  for (int i = 0; i < npcs; ++i) {
    const int x = 16 + (i * 37) % (kWidth - 32);
    const int y = 16 + (i * 53) % (kHeight - 32);
    Script(state, "NPCM_AddNPC('n" + std::to_string(i) + "', '" +
                      (i < enemies ? "EnemyNPC" : "DialogueNPC") + "') NPC_SetCoordinateData(" +
                      std::to_string(x) + ", " + std::to_string(y) +
                      ", 0, 32, 32, 8) NPC_SetDisplayData(0, 0, 32, 32)"
                      " NPC_AllocateStateVariables(1) NPC_SetStateVariable(0, 'Moving', 1)"
                      " AIM_SetActiveAIObject('DrawingList', 'NPC', '', 'AIDrawingList')"
                      " AIDL_AddAI('Body', 'Look') AIDL_SetBaseStateToActive()"
                      " AIS_AddState('Walking', 0, 'NPC', '', 'St|Moving', 0)");
    RootEntity* npc = entities->GetActiveNPC();
    int32_t* timer =
        npc != nullptr ? npc->GetPropertyAddress("", "AnimTimer").AsInteger() : nullptr;
    if (timer == nullptr) {
      std::fprintf(stderr, "setup failed: no animation timer\n");
      std::exit(1);
    }
    *timer = i % (kSteps * kTicksPerStep);
    timers.push_back(timer);
    npcPlaces.push_back({x - 16, y - 16});
  }
  for (int i = 0; i < projectiles; ++i) {
    const int x = 8 + (i * 71) % (kWidth - 16);
    const int y = 8 + (i * 29) % (kHeight - 16);
    Script(state, "OBJM_CreateObject('shot" + std::to_string(i) +
                      "', 'SimpleProjectile', 0, 1, 0) OBJPB_SetCoordinateData(" +
                      std::to_string(x) + ", " + std::to_string(y) +
                      ", 0, 16, 16, 4) OBJPB_SetDisplayData('Flight', 'Shot', 0, 0, 0)");
    shotPlaces.push_back({x - 8, y - 8});
  }

  startup.Run({"GUI manager"});
  GUIManager& gui = *gGUIManager;
  gui.SetActiveObjectList("Base");
  auto* window = new GUIEnvironmentWindow();
  gui.AddToActiveList("EnvironmentWindow", window);
  window->SetDimensions(0, 0, kWidth, kHeight);

  // The walk goes on between frames as in the game: every NPC's timer moves on a tick.
  int frame = 0;
  const auto walk = [&] {
    ++frame;
    for (int32_t* timer : timers) ++*timer;
  };
  const auto drawActors = [&](ImageObject& target) {
    walk();
    gui.Draw(target);
  };
  const auto drawDirect = [&](ImageObject& target) {
    walk();
    target.SetAsTarget();
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_hold_bitmap_drawing(true);
    {
      const GLHeldDrawing hold;
      for (size_t i = 0; i < npcPlaces.size(); ++i) {
        steps[static_cast<size_t>(*timers[i] / kTicksPerStep % kSteps)]->DrawAt(npcPlaces[i].x,
                                                                                npcPlaces[i].y, 0);
      }
      for (const Placed& p : shotPlaces) shot->DrawAt(p.x, p.y, 0);
    }
    al_hold_bitmap_drawing(false);
  };

  // Two rounds each, interleaved, so a warming cache or a busy machine hits every case alike.
  Figures figures;
  for (int round = 0; round < 2; ++round) {
    for (int road = 0; road < 2; ++road) {
      gOpenGLMode = road == 1;
      figures.actors[road] += MillisecondsPerFrame(drawActors, seconds) / 2;
      figures.direct[road] += MillisecondsPerFrame(drawDirect, seconds) / 2;
    }
  }
  gOpenGLMode = false;

  startup.Bind<gGUIManager>(nullptr);
  gui.HideAllObjects();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = BenchSeconds(argc, argv);
  if (!OpenBenchDisplay(kWidth, kHeight)) return 1;
  al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
  SetLogSink([](std::string_view) {});
  const Figures small = RunScene(1, seconds);
  const Figures large = RunScene(10, seconds);

  const char* roads[2] = {"Allegro", "OpenGL"};
  std::printf("an 800 x 600 environment window, all actors in view; ms per frame (fps)\n");
  std::printf("%-8s %-36s %16s %16s %8s\n", "road", "crowd", "actors", "same pictures", "ratio");
  for (int road = 0; road < 2; ++road) {
    for (const auto& [name, f] : {std::pair{"1,000 NPCs, 500 projectiles", &small},
                                  std::pair{"10,000 NPCs, 5,000 projectiles", &large}}) {
      std::printf("%-8s %-36s %8.2f (%5.1f) %8.2f (%5.1f) %8.2f\n", roads[road], name,
                  f->actors[road], 1000.0 / f->actors[road], f->direct[road],
                  1000.0 / f->direct[road], f->actors[road] / f->direct[road]);
    }
  }
  for (int road = 0; road < 2; ++road) {
    std::printf("ratio actors/direct %s 1k %.2f\n", roads[road],
                small.actors[road] / small.direct[road]);
    std::printf("ratio actors/direct %s 10k %.2f\n", roads[road],
                large.actors[road] / large.direct[road]);
    std::printf("ratio actors10k/actors1k %s %.2f\n", roads[road],
                large.actors[road] / small.actors[road]);
  }
  return 0;
}
