#include "support/HeadlessStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "actors/ai/AIManager.h"
#include "actors/objects/ObjectManager.h"
#include "actors/objects/TargetRegistry.h"
#include "actors/player/Player.h"
#include "actors/shooter/ShooterMiniGameManager.h"
#include "core/DeferredCallList.h"
#include "core/DisplayManager.h"
#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/KeyboardManager.h"
#include "core/MusicManager.h"
#include "core/TimerManager.h"
#include "core/script/LuaManager.h"
#include "core/script/PropertyManager.h"
#include "core/script/ScriptVariableStore.h"
#include "gui/GUIManager.h"
#include "gui/chat/ChatManager.h"
#include "program/ProgramStartup.h"
#include "resources/DataLibrary.h"
#include "resources/ExternalImageManager.h"
#include "resources/PathManager.h"
#include "support/AllegroHeadless.h"
#include "support/FakeAudioDevice.h"
#include "world/BackgroundManager.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"
#include "world/TriggerManager.h"

namespace {

// A process-wide pointer as the start-up sees it: where it lives, its value, how to unbind it and
// how to delete what it points at (managers only).
struct Slot {
  const void* address;
  void* (*read)();
  void (*clear)();
  void (*destroy)(void*);
};

// The rows make each manager as its own class, so deleting it as that class is exact even where
// the class has virtual functions and no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"
#define QM_MANAGER_SLOT(Class, name)                                           \
  Slot{&name, [] { return static_cast<void*>(name); }, [] { name = nullptr; }, \
       [](void* object) { delete static_cast<Class*>(object); }},
#define QM_SEAM_SLOT(Class, name) \
  Slot{&name, [] { return static_cast<void*>(name); }, [] { name = nullptr; }, nullptr},
const Slot kManagers[] = {QM_MANAGER_GLOBALS(QM_MANAGER_SLOT)};
const Slot kSeams[] = {QM_SEAM_GLOBALS(QM_SEAM_SLOT)};
#undef QM_MANAGER_SLOT
#undef QM_SEAM_SLOT
#pragma GCC diagnostic pop

// The rows a process without a display runs otherwise: no window and no event queue to register
// with; music on a device that plays nothing, so that no test opens the sound card.
bool NoWindow() { return true; }
bool NoEventSources() { return true; }
bool SilentMusic() {
  gMusicManager = new MusicManager(std::make_unique<FakeAudioDevice>());
  return true;
}

struct StandIn {
  std::string_view row;
  bool (*run)();
};
constexpr StandIn kStandIns[] = {
    {"display", NoWindow},
    {"event sources", NoEventSources},
    {"music manager", SilentMusic},
};

bool RunHeadless(const StartupRow& row) {
  for (const StandIn& standIn : kStandIns) {
    if (standIn.row == row.name) return standIn.run();
  }
  return RunStartupRow(row);
}

std::vector<void*> Values(std::span<const Slot> slots) {
  std::vector<void*> values;
  for (const Slot& slot : slots) values.push_back(slot.read());
  return values;
}

// The slots whose value the row changed to something, with that value.
template <class Set>
std::vector<Set> Changed(std::span<const Slot> slots, const std::vector<void*>& before) {
  std::vector<Set> changed;
  for (size_t i = 0; i < slots.size(); ++i) {
    void* now = slots[i].read();
    if (now != nullptr && now != before[i]) changed.push_back({static_cast<int>(i), now});
  }
  return changed;
}

bool IsRow(std::string_view name) {
  const std::span<const StartupRow> rows = ProgramStartupRows();
  return std::any_of(rows.begin(), rows.end(), [&](const StartupRow& r) { return r.name == name; });
}

}  // namespace

HeadlessStartup::~HeadlessStartup() {
  for (const Bound& b : bound) b.unbind();
  while (!made.empty()) {
    Undo(made.back());
    made.pop_back();
  }
}

void HeadlessStartup::Run(const std::vector<std::string_view>& rows) {
  for (std::string_view name : rows) {
    if (!IsRow(name)) ADD_FAILURE() << "no start-up row is named " << name;
  }
  Start(&rows);
}

void HeadlessStartup::RunAll() { Start(nullptr); }

// The rows named, or every row for none.
void HeadlessStartup::Start(const std::vector<std::string_view>* rows) {
  if (startAllegro) StartAllegroHeadless();
  startAllegro = false;
  for (const StartupRow& row : ProgramStartupRows()) {
    const auto named = [&](std::string_view name) { return name == row.name; };
    if (rows != nullptr && std::none_of(rows->begin(), rows->end(), named)) continue;
    const auto ran = [&](const Made& m) { return std::string_view(m.row) == row.name; };
    if (std::any_of(made.begin(), made.end(), ran)) continue;
    const std::vector<void*> managersBefore = Values(kManagers);
    const std::vector<void*> seamsBefore = Values(kSeams);
    if (!RunHeadless(row)) ADD_FAILURE() << "the start-up row " << row.name << " failed";
    made.push_back(
        {row.name, Changed<Set>(kManagers, managersBefore), Changed<Set>(kSeams, seamsBefore)});
  }
}

std::vector<HeadlessStartup::Made>::iterator HeadlessStartup::FindMaker(const void* global) {
  return std::find_if(made.begin(), made.end(), [&](const Made& m) {
    return std::any_of(m.managers.begin(), m.managers.end(),
                       [&](const Set& set) { return kManagers[set.slot].address == global; });
  });
}

void HeadlessStartup::DestroyMaker(const void* global) {
  const auto maker = FindMaker(global);
  if (maker == made.end()) return;
  Undo(*maker);
  made.erase(maker);
}

void* HeadlessStartup::ReleaseMaker(const void* global) {
  const auto maker = FindMaker(global);
  if (maker == made.end()) return nullptr;
  void* released = nullptr;
  for (const Set& set : maker->managers) {
    if (kManagers[set.slot].address == global) released = set.value;
  }
  // Each row makes one manager at most.
  maker->managers.clear();
  Undo(*maker);
  made.erase(maker);
  return released;
}

void HeadlessStartup::Rerun(std::string_view row) {
  const auto ran = std::find_if(made.begin(), made.end(),
                                [&](const Made& m) { return std::string_view(m.row) == row; });
  if (ran != made.end()) {
    Undo(*ran);
    made.erase(ran);
  }
  Run({row});
}

// Seams first, so that nothing reaches a manager through them while it goes.
void HeadlessStartup::Undo(const Made& step) {
  for (const Set& set : step.seams) {
    if (kSeams[set.slot].read() == set.value) kSeams[set.slot].clear();
  }
  for (auto set = step.managers.rbegin(); set != step.managers.rend(); ++set) {
    const Slot& manager = kManagers[set->slot];
    manager.destroy(set->value);
    if (manager.read() == set->value) manager.clear();
  }
}
