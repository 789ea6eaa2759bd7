#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "actors/ai/AIBasePackage.h"
#include "actors/objects/ObjectBase.h"
#include "actors/shooter/ShooterEnemyBase.h"
#include "gui/GUIKind.h"

namespace {

// Registries and script functions tell kinds apart by their type code, mostly by its thousands
// range: every code lies in its own system's range, and no two kinds share one.
TEST(TypeCodes, EachCodeIsUniqueAndInItsSystemsRange) {
  std::vector<int32_t> gui;
  for (const GUIKind& kind : GUIKinds()) gui.push_back(kind.typeCode);
  struct System {
    const char* name;
    int32_t first;
    std::vector<int32_t> codes;
  };
  const System systems[] = {
      {"AI", 1000, {std::begin(AIType::kAll), std::end(AIType::kAll)}},
      {"object", 2000, {std::begin(ObjectType::kAll), std::end(ObjectType::kAll)}},
      {"GUI", 3000, gui},
      {"shooter enemy",
       4000,
       {std::begin(ShooterEnemyType::kAll), std::end(ShooterEnemyType::kAll)}},
  };
  std::map<int32_t, std::string> owners;
  for (const System& system : systems) {
    for (int32_t code : system.codes) {
      EXPECT_TRUE(code >= system.first && code <= system.first + 999)
          << system.name << " code " << code << " lies outside its range";
      const auto [owner, fresh] = owners.emplace(code, system.name);
      EXPECT_TRUE(fresh) << code << " is a " << owner->second << " code and a " << system.name
                         << " code";
    }
  }
}

}  // namespace
