#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Globals.h"
#include "program/ProgramStartup.h"
#include "support/GlobalsFixture.h"
#include "support/HeadlessStartup.h"
#include "support/LogCapture.h"
#include "support/PlayerStandIn.h"
#include "support/ScriptReference.h"
#include "support/TempDir.h"

namespace {

// Content authors read in docs/script-api.md which start-up script can call what; its sentence on
// the start-up sequence names every row, in the rows' order.
TEST(ProgramStartup, ScriptReferenceListsTheRowsInTheirOrder) {
  const std::string text = ReadScriptReference();
  const std::string lead = "\"Callable from\" follows the start-up sequence:";
  const size_t begin = text.find(lead);
  ASSERT_NE(begin, std::string::npos) << "no start-up sequence in the script reference";
  const std::string sentence = text.substr(begin, text.find(". ", begin) - begin);

  size_t at = 0;
  for (const StartupRow& row : ProgramStartupRows()) {
    const std::string name = row.script != nullptr ? "\"" + std::string(row.name) + "\"" : row.name;
    const size_t found = sentence.find(name, at);
    EXPECT_NE(found, std::string::npos) << name << " missing, or out of order, in: " << sentence;
    if (found != std::string::npos) at = found + name.size();
  }
}

TEST(ProgramStartup, RowsAreNamedOnceAndEachRunsSomething) {
  std::set<std::string> names;
  for (const StartupRow& row : ProgramStartupRows()) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
    EXPECT_NE(row.run == nullptr, row.script == nullptr) << row.name;
  }
}

// The globals the program's rows bind, each named; the display manager is the one a headless
// start-up leaves none, as it makes no window.
std::set<std::string> Bound() {
  std::set<std::string> bound;
#define QM_NOTE_BOUND(Class, name) \
  if (name != nullptr) bound.insert(#name);
  QM_MANAGER_GLOBALS(QM_NOTE_BOUND)
  QM_SEAM_GLOBALS(QM_NOTE_BOUND)
#undef QM_NOTE_BOUND
  return bound;
}

std::set<std::string> AllButTheDisplay() {
  std::set<std::string> all;
#define QM_NOTE_NAME(Class, name) all.insert(#name);
  QM_MANAGER_GLOBALS(QM_NOTE_NAME)
  QM_SEAM_GLOBALS(QM_NOTE_NAME)
#undef QM_NOTE_NAME
  all.erase("gDisplayManager");
  return all;
}

// In an empty folder: the start-up scripts are not found, and no map is.
class HeadlessStartupTest : public GlobalsFixture {
 protected:
  TempDir dir;
  LogCapture log;
};

// A seam or manager that no row binds (one added to the lists and forgotten in the rows, or a row
// that stops binding its seam) is a silent no-op in the program; here it is a failure. The end of
// the start-up leaves none of them bound, so nothing dangles into the next test.
TEST_F(HeadlessStartupTest, EveryManagerAndSeamIsBoundAfterStartupAndNoneAfterItsEnd) {
  {
    HeadlessStartup startup;
    startup.RunAll();
    EXPECT_EQ(Bound(), AllButTheDisplay());
  }
  EXPECT_EQ(Bound(), std::set<std::string>());
}

// A test that ends a manager early (to see what its users do without it) unbinds the seams its row
// bound with it, and leaves the rest.
TEST_F(HeadlessStartupTest, DestroyingAManagerUnbindsItsRowsSeamsOnly) {
  HeadlessStartup startup;
  startup.Run({"Lua manager", "path manager", "AI manager", "map manager"});
  EXPECT_EQ(Bound(),
            (std::set<std::string>{"gLuaManager", "gPathManager", "gScriptPathSource", "gAIManager",
                                   "gFloatingAI", "gMapManager", "gEnvironmentScope"}));
  startup.Destroy<gMapManager>();
  EXPECT_EQ(Bound(), (std::set<std::string>{"gLuaManager", "gPathManager", "gScriptPathSource",
                                            "gAIManager", "gFloatingAI"}));
}

// A test's own stand-in, put in a row's place, is unbound at the end too; what the row made is
// still deleted.
TEST_F(HeadlessStartupTest, AStandInBoundThroughItIsNoneAfterItsEnd) {
  PlayerStandIn player;
  {
    HeadlessStartup startup;
    startup.Run({"Lua manager", "player"});
    startup.Bind<gWorldPlayer>(&player);
    EXPECT_EQ(gWorldPlayer, &player);
  }
  EXPECT_EQ(Bound(), std::set<std::string>());
}

}  // namespace
