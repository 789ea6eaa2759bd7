#include "support/HeadlessStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "actors/AIManager.h"
#include "actors/ObjectManager.h"
#include "actors/Player.h"
#include "actors/ShooterMiniGameManager.h"
#include "actors/TargetRegistry.h"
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
#include "gui/ChatManager.h"
#include "gui/GUIManager.h"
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

// The slots whose value the row changed to something.
std::vector<int> Changed(std::span<const Slot> slots, const std::vector<void*>& before) {
  std::vector<int> changed;
  for (size_t i = 0; i < slots.size(); ++i) {
    const void* now = slots[i].read();
    if (now != nullptr && now != before[i]) changed.push_back(static_cast<int>(i));
  }
  return changed;
}

bool IsRow(std::string_view name) {
  const std::span<const StartupRow> rows = ProgramStartupRows();
  return std::any_of(rows.begin(), rows.end(), [&](const StartupRow& r) { return r.name == name; });
}

}  // namespace

HeadlessStartup::~HeadlessStartup() {
  while (!made.empty()) {
    Undo(made.back());
    made.pop_back();
  }
}

void HeadlessStartup::Run(std::initializer_list<std::string_view> names) {
  StartAllegroHeadless();
  for (std::string_view name : names) {
    if (!IsRow(name)) ADD_FAILURE() << "no start-up row is named " << name;
  }
  for (const StartupRow& row : ProgramStartupRows()) {
    const auto named = [&](std::string_view name) { return name == row.name; };
    if (names.size() != 0 && std::none_of(names.begin(), names.end(), named)) continue;
    const auto ran = [&](const Made& m) { return std::string_view(m.row) == row.name; };
    if (std::any_of(made.begin(), made.end(), ran)) continue;
    const std::vector<void*> managersBefore = Values(kManagers);
    const std::vector<void*> seamsBefore = Values(kSeams);
    if (!RunHeadless(row)) ADD_FAILURE() << "the start-up row " << row.name << " failed";
    Made step{row.name, Changed(kManagers, managersBefore), Changed(kSeams, seamsBefore), {}};
    for (int i : step.managers) step.values.push_back(kManagers[i].read());
    for (int i : step.seams) step.values.push_back(kSeams[i].read());
    made.push_back(std::move(step));
  }
}

void HeadlessStartup::DestroyMaker(const void* global) {
  for (auto m = made.begin(); m != made.end(); ++m) {
    for (int i : m->managers) {
      if (kManagers[i].address != global) continue;
      Undo(*m);
      made.erase(m);
      return;
    }
  }
}

// Seams first, so that nothing reaches a manager through them while it goes.
void HeadlessStartup::Undo(Made& step) {
  const size_t managers = step.managers.size();
  for (size_t k = 0; k < step.seams.size(); ++k) {
    const Slot& seam = kSeams[step.seams[k]];
    if (seam.read() == step.values[managers + k]) seam.clear();
  }
  for (size_t k = managers; k-- > 0;) {
    const Slot& manager = kManagers[step.managers[k]];
    manager.destroy(step.values[k]);
    if (manager.read() == step.values[k]) manager.clear();
  }
}
