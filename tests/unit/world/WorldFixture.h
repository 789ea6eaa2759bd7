#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/script/PropertyManager.h"
#include "core/script/ScriptCall.h"
#include "core/script/ScriptVariableStore.h"
#include "resources/DataLibrary.h"
#include "resources/ImageObject.h"
#include "resources/PathManager.h"
#include "support/AllegroHeadless.h"
#include "support/LuaFixture.h"
#include "world/BackgroundManager.h"
#include "world/Camera.h"
#include "world/CameraManager.h"
#include "world/CameraScript.h"
#include "world/ChunkedLevelKind.h"
#include "world/ClipMapKind.h"
#include "world/IsoMapKind.h"
#include "world/MapManager.h"

// The world's managers made by their start-up rows (the "Default" camera over an 800 x 600 screen,
// "Maps/" and "MapScripts/" folders), on the fixture's Lua manager. The map manager is made by
// each test, so that it can hand in its own map readers.
class WorldFixture : public LuaFixture {
 protected:
  // With the rows named too.
  explicit WorldFixture(const std::vector<std::string_view>& more = {})
      : LuaFixture({"data library", "entity registry", "path manager", "property router",
                    "camera manager", "background manager"},
                   more) {
    RegisterScriptFunctions(State(), kCameraFamily.functions);
    paths.AddPath("Maps", "Maps/");
    paths.AddPath("MapScripts", "MapScripts/");
    library->AddSection("Images");
    library->AddCatalogue("Images", "Background");
    library->AddHeading("Images", "Background", "Scenery");
    log.Clear();
  }

  // The program's map manager, made anew by its row.
  void MakeMapManager() {
    DestroyMapManager();
    startup.Rerun("map manager");
    map = gMapManager;
  }
  // One of the test's own, with its map readers, bound where the row binds the program's.
  void MakeMapManager(std::vector<MapReader> readers) {
    DestroyMapManager();
    ownMap = std::make_unique<MapManager>(std::move(readers));
    map = ownMap.get();
    startup.Bind<gMapManager>(map);
    startup.Bind<gEnvironmentScope>(map);
  }
  // No map manager from now on.
  void DestroyMapManager() {
    startup.Destroy<gMapManager>();
    if (ownMap != nullptr) {
      startup.Bind<gMapManager>(nullptr);
      startup.Bind<gEnvironmentScope>(nullptr);
      ownMap.reset();
    }
    map = nullptr;
  }
  ~WorldFixture() override { DestroyMapManager(); }

  Camera& DefaultCamera() { return *cameras->GetCamera(0); }

  // The kind of map loaded now, as the tests name them.
  enum class Kind { None, Isometric, ClipMap, Chunked };
  Kind LoadedKind() const {
    if (map->GetLoaded<IsoMapKind>() != nullptr) return Kind::Isometric;
    if (map->GetLoaded<ClipMapKind>() != nullptr) return Kind::ClipMap;
    if (map->GetLoaded<ChunkedLevelKind>() != nullptr) return Kind::Chunked;
    return Kind::None;
  }
  // The loaded clip map; none while another kind is loaded.
  DefinedMap* LoadedClipMap() const {
    ClipMapKind* clip = map->GetLoaded<ClipMapKind>();
    return clip != nullptr ? &clip->GetMap() : nullptr;
  }

  // Registers a new owned w x h image of one colour under Images/Background/Scenery/name.
  ImageObject* AddSceneryImage(const char* name, int w, int h, Rgba colour) {
    auto* image = new ImageObject();
    image->Create(w, h, &gOpenGLMode);
    image->ClearToColor(colour.r, colour.g, colour.b, colour.a);
    library->Register("Images", "Background", "Scenery", name, image);
    return image;
  }

  DataLibrary* library = gDataLibrary;
  EntityManager& entities = *gEntityManager;
  PathManager& paths = *gPathManager;
  PropertyManager& router = *gPropertyManager;
  CameraManager* cameras = gCameraManager;
  BackgroundManager* scenery = gBackgroundManager;
  MapManager* map = nullptr;
  std::unique_ptr<MapManager> ownMap;
};
