#pragma once

#include <string>

#include "actors/ai/AIManager.h"
#include "actors/objects/ObjectBase.h"
#include "actors/objects/ObjectManager.h"
#include "actors/objects/TargetRegistry.h"
#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/Graveyard.h"
#include "core/script/PropertyManager.h"
#include "resources/DataLibrary.h"
#include "resources/ImageObject.h"
#include "resources/PathManager.h"
#include "support/AllegroHeadless.h"
#include "support/LuaFixture.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

// The managers the world's inhabitants live among, made by their start-up rows: the data library,
// entity registry, path manager, router, the "Default" camera over 800 x 600, the AI manager,
// object manager, target registry and map manager, with a clip map of 640 x 480 free cells (cells
// outside it are solid). The data library holds a 32 x 32 image "ball" and the four shadows.
class ActorsFixture : public LuaFixture {
 protected:
  // With the rows named too.
  explicit ActorsFixture(const std::vector<std::string_view>& more = {})
      : LuaFixture(
            {"data library", "entity registry", "path manager", "property router", "camera manager",
             "AI manager", "object manager", "target registry", "map manager"},
            more) {
    map->TransitionMap("MAPNONE");
    Run("DefinedMap_SetDimensions(640, 480)");
    library.AddSection("Images");
    library.AddCatalogue("Images", "Things");
    library.AddHeading("Images", "Things", "Items");
    AddImage("Items", "ball", 32, 32);
    library.AddCatalogue("Images", "Misc");
    library.AddHeading("Images", "Misc", "Shadows");
    for (const char* shadow : {"ShadowL", "ShadowM", "ShadowS", "ShadowT"}) {
      AddImage("Shadows", shadow, 8, 4);
    }
    log.Clear();
  }

  ImageObject* AddImage(const char* heading, const char* name, int w, int h) {
    auto* image = new ImageObject();
    image->Create(w, h, &gOpenGLMode);
    image->ClearToColor(200, 40, 40, 255);
    library.Register("Images", heading == std::string("Items") ? "Things" : "Misc", heading, name,
                     image);
    return image;
  }

  // One game tick of the inhabitants, in the loop's order, inside the loop's walk.
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      Graveyard::Walk walk;
      objects->Update();
      entities.Update();
    }
  }

  // Solid cells on the rectangle (half-open, as the clip map takes it).
  void Clip(int x1, int y1, int x2, int y2) {
    ASSERT_TRUE(Run("DefinedMap_ClipArea(1, " + std::to_string(x1) + ", " + std::to_string(y1) +
                    ", " + std::to_string(x2) + ", " + std::to_string(y2) + ")"));
  }

  DataLibrary& library = *gDataLibrary;
  EntityManager& entities = *gEntityManager;
  PathManager& paths = *gPathManager;
  PropertyManager& router = *gPropertyManager;
  CameraManager* cameras = gCameraManager;
  AIManager* ai = gAIManager;
  ObjectManager* objects = gObjectManager;
  TargetRegistry* targets = gTargetRegistry;
  MapManager* map = gMapManager;
};
