#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "core/script/ScriptFamily.h"
#include "gui/GUIKind.h"
#include "gui/widgets/GUIBaseObject.h"
#include "support/AllegroHeadless.h"
#include "support/GlobalsFixture.h"

namespace {

class GUIKindTest : public GlobalsFixture {
 protected:
  void SetUp() override { StartAllegroHeadless(); }
};

// A kind that scripts add is made under its name exactly and carries its row's code.
TEST_F(GUIKindTest, EachNamedKindMakesObjectsOfItsCode) {
  std::set<std::string> names;
  for (const GUIKind& kind : GUIKinds()) {
    EXPECT_EQ(kind.name == nullptr, kind.create == nullptr) << kind.typeCode;
    if (kind.name == nullptr) continue;
    EXPECT_TRUE(names.insert(kind.name).second) << kind.name << " is named twice";
    const std::unique_ptr<GUIBaseObject> made = CreateGUIObject(kind.name);
    ASSERT_NE(made, nullptr) << kind.name;
    EXPECT_EQ(made->GetType(), kind.typeCode) << kind.name;
  }
  for (const char* stranger : {"", "GUIButton ", "guibutton", "GUIBaseObject"}) {
    EXPECT_EQ(CreateGUIObject(stranger), nullptr) << stranger;
  }
}

// Every function of a widget kind's family is swept on a widget of one of the family's kinds, and
// every seed prefix names a function of its own family: a kind whose seed is missing or misspelt
// would leave its functions attacked only by the type check.
TEST_F(GUIKindTest, EveryWidgetFunctionIsSweptOnAKindOfItsFamily) {
  std::set<const ScriptFamily*> families;
  for (const GUIKind& kind : GUIKinds()) {
    if (kind.create == nullptr || kind.family == nullptr) continue;
    // Each family's functions once, at its first kind.
    const std::span<const ScriptFunction> unchecked = families.insert(kind.family).second
                                                          ? kind.family->functions
                                                          : std::span<const ScriptFunction>();
    for (const ScriptFunction& function : unchecked) {
      const std::string name = function.name;
      bool swept = false;
      for (const GUIKind& other : GUIKinds()) {
        for (const char* prefix : other.sweptPrefixes) {
          swept |= other.family == kind.family && prefix != nullptr && name.rfind(prefix, 0) == 0;
        }
      }
      EXPECT_TRUE(swept) << name << " of " << kind.family->name << " has no kind to be swept on";
    }
    for (const char* prefix : kind.sweptPrefixes) {
      if (prefix == nullptr) continue;
      bool names = false;
      for (const ScriptFunction& function : kind.family->functions) {
        names |= std::string(function.name).rfind(prefix, 0) == 0;
      }
      EXPECT_TRUE(names) << kind.name << "'s seed " << prefix << " names no function";
    }
  }
}

}  // namespace
