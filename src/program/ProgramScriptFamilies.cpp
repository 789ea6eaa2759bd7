#include "program/ProgramScriptFamilies.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "actors/AIManager.h"
#include "actors/NonPlayingCharacter.h"
#include "actors/ObjectManager.h"
#include "actors/Player.h"
#include "actors/ShooterMiniGameManager.h"
#include "core/KeyboardManager.h"
#include "core/MusicManager.h"
#include "core/TimerManager.h"
#include "core/script/LuaManager.h"
#include "core/script/PropertyManager.h"
#include "core/script/ScriptVariableStore.h"
#include "gui/ChatManager.h"
#include "gui/GUIKind.h"
#include "resources/DataLibrary.h"
#include "resources/ExternalImageManager.h"
#include "resources/PathManager.h"
#include "world/BackgroundManager.h"
#include "world/CameraManager.h"
#include "world/DefinedMap.h"
#include "world/MapManager.h"
#include "world/TriggerManager.h"

namespace {

// With the Lua manager, in its order: these, the GUI's, then the first of the others.
const ScriptFamily* const kBeforeGUI[] = {&kLuaManagerFamily, &kCameraFamily};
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
  static const std::vector<const ScriptFamily*> families = ListFamilies();
  return families;
}
