// One tick of a crowded map's inhabitants, against the 16.7 ms a tick has: 1,000 NPCs running
// their AI queues (800 dialogue NPCs and 200 enemies walking to random points, their default
// scripts queueing the next walk) and 500 projectiles in flight over the 200 enemies (hits run
// the enemies' hit-reaction scripts and the projectiles' kill scripts; spent projectiles are
// replaced), beside the same tick with no actors and the same crowd at larger scales up to twenty
// times over (20,000 NPCs, 10,000 projectiles on a map twenty screens wide), in the same run.
// Each scale reports the median, best and 99th percentile tick, its first tick (every default
// script at once) and the heap it holds per NPC at its peak (projectiles and scripts included).
// The scales take turns over three rounds and each pools its rounds' ticks, so a machine whose
// speed drifts during the run weighs on every scale alike.
// Headless: build/tests/bench/bench_ActorTickBench [ticks]

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <lua.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/ai/AIManager.h"
#include "actors/objects/ObjectManager.h"
#include "actors/objects/TargetRegistry.h"
#include "core/Clock.h"
#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/Graveyard.h"
#include "core/Log.h"
#include "core/SlabPool.h"
#include "core/script/LuaManager.h"
#include "core/script/PropertyManager.h"
#include "resources/DataLibrary.h"
#include "support/AllegroHeadless.h"
#include "support/HeadlessStartup.h"
#include "support/TempDir.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

namespace {

constexpr double kTickMs = 1000.0 / 60.0;

void Script(lua_State* state, const std::string& code) {
  if (luaL_dostring(state, code.c_str()) != 0) {
    std::fprintf(stderr, "setup failed: %s\n", lua_tostring(state, -1));
    std::exit(1);
  }
}

struct Figures {
  double mean;
  double median;
  double best;
  double p99;
};

// Bytes the heap holds now (small blocks and mapped ones) with the object pools' reserve.
double HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks) + static_cast<double>(info.hblkhd) +
         static_cast<double>(SlabPool::ReservedBytes());
}

// Milliseconds of each tick, added to `times`. Between ticks (not timed) the scene may be
// topped up.
template <class Tick, class Between>
void Measure(std::vector<double>& times, int ticks, Tick tick, Between between) {
  for (int i = 0; i < ticks; ++i) {
    const double start = WallClock();
    tick();
    times.push_back((WallClock() - start) * 1000.0);
    between();
  }
}

// The mean, the median, the best and the 99th percentile of some ticks.
Figures Summarise(std::vector<double> times) {
  if (times.empty()) return {};
  double sum = 0.0;
  for (double t : times) sum += t;
  std::sort(times.begin(), times.end());
  const size_t at = std::min(times.size() - 1, static_cast<size_t>(times.size() * 0.99));
  return {sum / static_cast<double>(times.size()), times[times.size() / 2], times.front(),
          times[at]};
}

void Report(const char* what, const Figures& f) {
  std::printf("%-44s mean %7.3f ms  p99 %7.3f ms  (%5.1f %% of a tick at p99)\n", what, f.mean,
              f.p99, 100.0 * f.p99 / kTickMs);
}

// The tick's stages that move the inhabitants, in the loop's order, inside the loop's walk.
void Tick(ObjectManager& objects, EntityManager& entities, AIManager& ai) {
  Graveyard::Walk walk;
  objects.Update();
  entities.Update();
  ai.Update();
}

// One scale's ticks over every round.
struct SceneTimes {
  int scale = 0;
  std::vector<double> empty;
  std::vector<double> first;
  std::vector<double> crowded;
  double bytesPerNPC = 0.0;
  // Hits and kills of the first round.
  std::string counts;
};

struct SceneFigures {
  int scale = 0;
  Figures empty{};
  Figures first{};
  Figures crowded{};
  double bytesPerNPC = 0.0;
  std::string counts;
};

// A scene of scale s: 1,000 s NPCs (200 s enemies) and 500 s projectiles on a map s times as
// wide as the screen, so every scale has the same crowd per pixel.
void RunScene(SceneTimes& times, int ticks) {
  const int scale = times.scale;
  const int npcs = 1000 * scale;
  const int enemies = 200 * scale;
  const int projectiles = 500 * scale;
  const int width = 800 * scale;
  TempDir folder;
  // A game's scripts were written long before it runs.
  for (const auto& [file, code] :
       {std::pair<std::string, std::string>{
            "walk.lua",
            "NPC_PushAI('walk', -1, 'Basic Pathing', 'St|Idle', 'St|Moving',"
            " Get_Random_Number(10, " +
                std::to_string(width - 10) + "), Get_Random_Number(10, 590))\n"},
        {"hit.lua", "hits = (hits or 0) + 1\n"},
        {"kill.lua", "kills = (kills or 0) + 1\n"}}) {
    const std::filesystem::path path = folder.Write(file, code);
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
  }

  HeadlessStartup startup({"Lua manager", "data library", "entity registry", "property router",
                           "AI manager", "object manager", "target registry", "map manager"});
  // The camera over the whole map, wider than the screen the camera row would give.
  CameraManager cameras("Default", 0, 0, width, 600);
  startup.Bind<gCameraManager>(&cameras);
  LuaManager& lua = *gLuaManager;
  EntityManager* entities = gEntityManager;
  AIManager* ai = gAIManager;
  ObjectManager* objects = gObjectManager;
  MapManager* map = gMapManager;
  map->TransitionMap("MAPNONE");
  lua_State* state = lua.GetState();
  Script(state, "DefinedMap_SetDimensions(" + std::to_string(width) + ", 600)");
  Measure(
      times.empty, ticks, [&] { Tick(*objects, *entities, *ai); }, [] {});
  const double heapBefore = HeapInUse();
  double heapPeak = heapBefore;
  const auto sampleHeap = [&] { heapPeak = std::max(heapPeak, HeapInUse()); };

  for (int i = 0; i < npcs; ++i) {
    const bool enemy = i < enemies;
    // Enemies stand in a band across the middle that the projectiles fly through.
    const int x = enemy ? 20 + (i % (40 * scale)) * 19 : 10 + (i * 37) % (width - 20);
    const int y = enemy ? 260 + (i / (40 * scale)) * 16 : 10 + (i * 53) % 580;
    Script(state, std::string("NPCM_AddNPC('n") + std::to_string(i) + "', '" +
                      (enemy ? "EnemyNPC" : "DialogueNPC") + "')" + " NPC_SetCoordinateData(" +
                      std::to_string(x) + ", " + std::to_string(y) +
                      ", 0, 12, 12, 12) NPC_AllocateStateVariables(2)"
                      " NPC_SetStateVariable(0, 'Idle', 0) NPC_SetStateVariable(1, 'Moving', 0)"
                      " NPC_SetDefaultScript('walk.lua')" +
                      (enemy ? " NPCBE_SetHitReactionScript('hit.lua')" : ""));
  }
  int serial = 0;
  const auto refill = [&] {
    while (objects->GetCount() < projectiles) {
      const int i = serial++;
      const int x = 10 + (i * 71) % (width - 20);
      const int down = (i % 2 == 0) ? 1 : -1;
      Script(state, "OBJM_CreateObject('shot', 'SimpleProjectile', 0, " +
                        std::to_string(down * (1 + i % 3)) + ", 0) OBJPB_SetCoordinateData(" +
                        std::to_string(x) + ", " + std::to_string(down > 0 ? 5 : 595) +
                        ", 0, 4, 4, 4) OBJPB_SetTargetFlags(1) OBJ_SetKillScript('kill.lua', 0)");
    }
  };
  refill();
  sampleHeap();
  // Reading the heap's figures walks its bins: every sixteenth tick is enough.
  int sampled = 0;
  const auto refillAndSample = [&] {
    refill();
    if (sampled++ % 16 == 0) sampleHeap();
  };
  // The first tick runs every NPC's default script at once (each queues its first walk).
  Measure(
      times.first, 1, [&] { Tick(*objects, *entities, *ai); }, refillAndSample);
  Measure(
      times.crowded, ticks, [&] { Tick(*objects, *entities, *ai); }, refillAndSample);
  times.bytesPerNPC = std::max(times.bytesPerNPC, (heapPeak - heapBefore) / npcs);
  if (times.counts.empty()) {
    Script(state, "counts = (hits or 0) .. ' hits, ' .. (kills or 0) .. ' kills'");
    lua_getglobal(state, "counts");
    times.counts = lua_tostring(state, -1);
    lua_pop(state, 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  StartAllegroHeadless();
  const LogSink previous = SetLogSink([](std::string_view) {});

  constexpr int kRounds = 3;
  std::vector<SceneTimes> runs;
  for (int scale : {1, 2, 4, 6, 8, 10, 15, 20}) {
    runs.emplace_back();
    runs.back().scale = scale;
  }
  for (int round = 0; round < kRounds; ++round) {
    for (SceneTimes& run : runs) RunScene(run, ticks);
  }
  std::vector<SceneFigures> scenes;
  for (const SceneTimes& run : runs) {
    scenes.push_back({run.scale, Summarise(run.empty), Summarise(run.first), Summarise(run.crowded),
                      run.bytesPerNPC, run.counts});
  }

  SetLogSink(previous);
  const SceneFigures& small = scenes.front();
  const auto at = [&](int scale) -> const SceneFigures& {
    for (const SceneFigures& scene : scenes) {
      if (scene.scale == scale) return scene;
    }
    return scenes.front();
  };
  const SceneFigures& large = at(10);
  const SceneFigures& largest = at(20);
  std::printf(
      "%d ticks each in each of %d rounds (between ticks, untimed, the projectiles are topped "
      "up)\n",
      ticks, kRounds);
  Report("no actors", small.empty);
  Report("the first crowded tick (1,000 default scripts)", small.first);
  Report("1,000 NPCs, 500 projectiles, 200 targets", small.crowded);
  std::printf("in the crowded run: %s\n", small.counts.c_str());
  Report("the first tick of 10,000 (10,000 default scripts)", large.first);
  Report("10,000 NPCs, 5,000 projectiles, 2,000 targets", large.crowded);
  std::printf("in the run of 10,000: %s\n", large.counts.c_str());

  std::printf("\n%7s %7s %10s %10s %10s %10s %12s %10s %10s\n", "NPCs", "shots", "median ms",
              "best ms", "p99 ms", "first ms", "us/NPC (med)", "mean ms", "bytes/NPC");
  for (const SceneFigures& scene : scenes) {
    const int npcs = 1000 * scene.scale;
    std::printf("%7d %7d %10.3f %10.3f %10.3f %10.3f %12.3f %10.3f %10.0f\n", npcs, npcs / 2,
                scene.crowded.median, scene.crowded.best, scene.crowded.p99, scene.first.mean,
                1000.0 * scene.crowded.median / npcs, scene.crowded.mean, scene.bytesPerNPC);
  }
  std::printf("\nratio npc10k/npc1k %.1f (medians; means %.1f)\n",
              large.crowded.median / small.crowded.median, large.crowded.mean / small.crowded.mean);
  std::printf("ratio npc20k/npc10k %.2f (medians; means %.2f)\n",
              largest.crowded.median / large.crowded.median,
              largest.crowded.mean / large.crowded.mean);
  return 0;
}
