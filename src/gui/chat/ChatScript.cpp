// The chat log's script function.

#include "gui/chat/ChatScript.h"

#include "core/Globals.h"
#include "core/Log.h"
#include "core/script/ScriptCall.h"
#include "gui/GUIManager.h"
#include "gui/chat/ChatManager.h"
#include "gui/widgets/GUIInputTextBox.h"

namespace {

int WatchProperty(lua_State* state) {
  ScriptCall call(state, "ChatManager WatchProperty");
  const char* name;
  // The chat manager is checked first, then the GUI manager.
  ChatManager* chat = call.Begin(1, gChatManager, name);
  if (chat == nullptr) return 0;
  GUIManager* gui = call.Require(gGUIManager);
  if (gui == nullptr) return 0;
  GUIBaseObject* found = gui->FindGUIObject(name);
  // An unknown name unlinks the current box without failing.
  if (found == nullptr) {
    chat->SetWatchedBox(nullptr);
    return 0;
  }
  // Only the exact type code is accepted, and a mismatch fails while keeping the earlier link.
  if (found->GetType() != GUIInputTextBox::kTypeCode) {
    return call.Fail("%s is not a GUIInputTextBox", name);
  }
  // The cast relies on the type code having matched.
  chat->SetWatchedBox(static_cast<GUIInputTextBox*>(found));
  Log("InputBox Linked\n");
  return 0;
}

const ScriptFunction kChatFunctions[] = {
    ScriptEntry<WatchProperty>("ChatManager_WatchProperty"),
};

}  // namespace

const ScriptFamily kChatFamily = {"Chat", ScriptTiming::WithLuaManager, kChatFunctions};
