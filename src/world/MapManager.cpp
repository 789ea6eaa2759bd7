/*
 * Loads, holds and unloads the one current map by walking a table of readers, and passes clicks,
 * ticks and draw passes on to it. LoadMap counts the load, unloads the old map and asks each row
 * in order. It hands the first kind returned to Install, which sets up the default camera and runs
 * the map's script. A script may call TransitionMap and start a nested load, so Install checks
 * both the load counter and the installed pointer before AfterScript. TestCell, HandleEvent and
 * Draw each check that a kind is loaded before forwarding.
 */
#include "world/MapManager.h"

#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/script/LuaManager.h"
#include "core/script/ScriptCall.h"
#include "core/script/ScriptVariableStore.h"
#include "world/BackgroundManager.h"
#include "world/Camera.h"
#include "world/ChunkedLevelKind.h"
#include "world/ClipMapKind.h"
#include "world/FloatingAI.h"
#include "world/IsoMapKind.h"
#include "world/MapScript.h"
#include "world/WorldClick.h"

namespace {

constexpr const char* kDefaultMap = "TolvaCube";

}  // namespace

std::vector<MapReader> MapManager::DefaultTable() {
  // The clip map row comes first and has no ending, so its reader gets an empty path and is asked
  // before any file is opened.
  return {{nullptr, ClipMapKind::Read, nullptr}, IsoMapKind::Row(), ChunkedLevelKind::Row()};
}

MapManager::MapManager(std::vector<MapReader> readers)
    : table(std::move(readers)), environment(std::make_unique<ScriptVariableStore>()) {
  RegisterWithLuaManager(kMapFamily);
}

MapManager::~MapManager() = default;

void MapManager::SetMapLoadTarget(const char* name) {
  if (name != nullptr) loadTarget = name;
}

void MapManager::TransitionMap(const char* name) {
  SetMapLoadTarget(name);
  LoadMap();
}

void MapManager::SetUpDefaultCamera(Camera* camera, uint8_t mapMode) {
  camera->SetMapModeFlag(mapMode);
  camera->SetBoundaries(0, 0, gScreenWidth, gScreenHeight);
  camera->Resize(gScreenWidth, gScreenHeight);
  // Without this the view of the last map stays, outside the new boundaries.
  camera->Recompute();
}

void MapManager::LoadMap() {
  // Taken before anything else, so a nested load started by this map's script leaves loads at a
  // different number than load, which Install checks.
  const uint32_t load = ++loads;
  UnloadMap();
  // The target is not cleared after loading, so a later LoadMap with no new target reloads the
  // same map.
  if (!loadTarget) loadTarget = kDefaultMap;
  // A copy: the map script may set another load target.
  const std::string name = *loadTarget;
  // When no row answers, the loop ends with no map: the old one is already unloaded and kind stays
  // empty, so TestCell answers 0.
  for (const MapReader& row : table) {
    const std::string path = row.ending != nullptr ? MapPath("Maps", name + row.ending) : "";
    std::unique_ptr<MapKind> read = row.read(MapSource{name, path});
    if (read) {
      Install(std::move(read), name, load);
      return;
    }
  }
}

void MapManager::Install(std::unique_ptr<MapKind> read, const std::string& name, uint32_t load) {
  kind = std::move(read);
  MapKind* installed = kind.get();
  const std::optional<uint8_t> mapMode = installed->GetCameraMapMode();
  if (Camera* camera = DefaultMapCamera(); camera != nullptr && mapMode) {
    SetUpDefaultCamera(camera, *mapMode);
  }
  installed->RunScript(name);
  // The script loaded another map: that load has set everything up, and this map is gone.
  if (loads != load || kind.get() != installed) return;
  installed->AfterScript();
}

void MapManager::UnloadMap() {
  if (gFloatingAI != nullptr) gFloatingAI->ClearFloatingAI();
  if (gEntityManager != nullptr) gEntityManager->Clear();
  kind.reset();
}

int32_t MapManager::TestCell(int32_t x, int32_t y, int32_t z) {
  return kind ? kind->TestCell(x, y, z) : 0;
}

void MapManager::HandleEvent(int32_t event, int32_t x, int32_t y) {
  if (event == kMousePressed || event == kMouseReleased) {
    if (gWorldClick != nullptr) {
      gWorldClick->SetMousePosition(static_cast<float>(x), static_cast<float>(y));
    }
    if (gEntityManager != nullptr) {
      gEntityManager->SetClickMode(event);
      gEntityManager->UpdateNPCs();
    }
    return;
  }
  if (event == kTick && kind) kind->Tick();
}

void MapManager::Draw(ImageObject* target, Camera* camera, int32_t pass) {
  if (target == nullptr || camera == nullptr) return;
  if (pass == 0) {
    if (backgroundDisplay && gBackgroundManager != nullptr) {
      gBackgroundManager->Draw(target, camera);
    }
    if (mapDisplay && kind) kind->DrawLower(target, *camera);
  } else if (pass == 1 && mapDisplay && kind) {
    kind->DrawUpper(target, *camera);
  }
}
