/*
 * Builds, once, the ordered list of script families the program registers: the fixed families
 * before the GUI, then each GUI kind's family at its first appearance, then the fixed families
 * after the GUI. Null and repeated GUI families are skipped. The list lives in a function-local
 * static, so it is built on the first call and the returned span refers to storage that lasts for
 * the rest of the program.
 */
#include "program/ProgramScriptFamilies.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "actors/ai/AIManagerScript.h"
#include "actors/npc/NPCScript.h"
#include "actors/objects/ObjectScript.h"
#include "actors/player/PlayerScript.h"
#include "actors/shooter/ShooterScript.h"
#include "core/KeyboardScript.h"
#include "core/MusicScript.h"
#include "core/TimerScript.h"
#include "core/script/LuaManagerScript.h"
#include "core/script/PropertyScript.h"
#include "core/script/ScriptVariableScript.h"
#include "gui/GUIKind.h"
#include "gui/chat/ChatScript.h"
#include "resources/DataLibraryScript.h"
#include "resources/ExternalImageManagerScript.h"
#include "resources/PathScript.h"
#include "world/BackgroundScript.h"
#include "world/CameraScript.h"
#include "world/ClipMapScript.h"
#include "world/MapScript.h"
#include "world/TriggerScript.h"

namespace {

// With the Lua manager, in its order: these, the GUI's, then the first of the others.
const ScriptFamily* const kBeforeGUI[] = {&kLuaManagerFamily, &kCameraFamily};
// Appended as a whole, with no check against the families already listed; the path family appears
// once here, although it is registered again with the path manager.
const ScriptFamily* const kAfterGUI[] = {
    &kNPCFamily,
    &kPathFamily,  // and again with the path manager
    &kTriggerFamily,
    &kMusicFamily,
    &kObjectFamily,
    &kScriptVariableFamily,
    &kChatFamily,
    // With their managers.
    &kDataLibraryFamily,
    &kImageContainerFamily,
    &kPropertyFamily,
    &kAIFamily,
    &kKeyboardFamily,
    &kPlayerFamily,
    &kBackgroundFamily,
    &kTimerFamily,
    &kShooterMiniGameFamily,
    &kMapFamily,
    &kClipMapFamily,
};

std::vector<const ScriptFamily*> ListFamilies() {
  std::vector<const ScriptFamily*> families(std::begin(kBeforeGUI), std::end(kBeforeGUI));
  for (const GUIKind& kind : GUIKinds()) {
    // A family shared by several GUI kinds, or already in kBeforeGUI, stays only at its first
    // place; for example, two widget kinds naming the same family add it once.
    if (kind.family != nullptr &&
        std::find(families.begin(), families.end(), kind.family) == families.end()) {
      families.push_back(kind.family);
    }
  }
  families.insert(families.end(), std::begin(kAfterGUI), std::end(kAfterGUI));
  return families;
}

}  // namespace

std::span<const ScriptFamily* const> ProgramScriptFamilies() {
  // Initialised on the first call, and the language makes that initialisation happen once even
  // when threads race; every later call returns a view of the same vector.
  static const std::vector<const ScriptFamily*> families = ListFamilies();
  return families;
}
