// The dialogue functions. Each finds the dialogue window at every call, after its argument checks
// and the GUI manager's; a miss logs the GUI manager's search line, then the function's own.

#include "gui/dialogue/DialogueScript.h"

#include "core/Globals.h"
#include "core/script/ScriptCall.h"
#include "gui/GUIManager.h"
#include "gui/dialogue/GUIDialogueManager.h"

GUIDialogueManager* FindDialogueManager() {
  if (gGUIManager == nullptr) return nullptr;
  return static_cast<GUIDialogueManager*>(
      gGUIManager->FindGUIObject("DialogueManager", GUIDialogueManager::kTypeCode));
}

namespace {

constexpr const char* kNoWindow = "no Dialogue Manager found";

// Begin for a dialogue function: Begin's checks with the GUI manager, then the dialogue window,
// whose absence fails with the reason given.
template <TextSlot... Texts>
GUIDialogueManager* BeginDialogue(ScriptCall& call, const char* missingReason, Arity arity,
                                  Texts&... texts) {
  if (call.Begin(arity, gGUIManager, texts...) == nullptr) return nullptr;
  GUIDialogueManager* window = FindDialogueManager();
  if (window == nullptr) call.Fail("%s", missingReason);
  return window;
}

int SetPortrait(lua_State* state) {
  ScriptCall call(state, "SetPortrait");
  const char* name;
  if (GUIDialogueManager* window = BeginDialogue(call, kNoWindow, 1, name)) {
    window->SetPortrait(name);
  }
  return 0;
}

int SetPortraitBackground(lua_State* state) {
  ScriptCall call(state, "SetPortraitBackground");
  const char* name;
  if (GUIDialogueManager* window = BeginDialogue(call, kNoWindow, 1, name)) {
    window->SetPortraitBackground(name);
  }
  return 0;
}

// Line numbers are truncated; the Incr forms answer the line after, so a script can fill lines in
// turn.
int NextLine(ScriptCall& call) { return call.Push(static_cast<double>(call.Integer(1)) + 1.0); }

int SetLine(ScriptCall& call, bool answerNextLine) {
  const char* text;
  GUIDialogueManager* window = BeginDialogue(call, kNoWindow, 2, kSkipArgument, text);
  if (window == nullptr) return 0;
  window->SetLineText(call.Integer(1), text);
  return answerNextLine ? NextLine(call) : 0;
}

int SetResponse(ScriptCall& call, bool answerNextLine) {
  const char* text;
  GUIDialogueManager* window = BeginDialogue(call, kNoWindow, 3, kSkipArgument, text);
  if (window == nullptr) return 0;
  window->SetLineResponse(call.Integer(1), text, call.Integer(3));
  return answerNextLine ? NextLine(call) : 0;
}

int SetDialogueLine(lua_State* state) {
  ScriptCall call(state, "SetDialogueLine");
  return SetLine(call, false);
}

int SetDialogueLineIncr(lua_State* state) {
  ScriptCall call(state, "SetDialogueLineIncr");
  return SetLine(call, true);
}

int SetDialogueResponse(lua_State* state) {
  ScriptCall call(state, "SetDialogueResponse");
  return SetResponse(call, false);
}

int SetDialogueResponseIncr(lua_State* state) {
  ScriptCall call(state, "SetDialogueResponseIncr");
  return SetResponse(call, true);
}

int GetLastChatResponse(lua_State* state) {
  ScriptCall call(state, "GetLastChatResponse");
  GUIDialogueManager* window = BeginDialogue(call, kNoWindow, Arity::Any());
  return window != nullptr ? call.Push(window->GetLastChatResponse()) : 0;
}

int ClearDialogue(lua_State* state) {
  ScriptCall call(state, "ClearDialogue");
  if (GUIDialogueManager* window =
          BeginDialogue(call, "could not find DialogueManager!", Arity::Any())) {
    window->ClearLines();
  }
  return 0;
}

constexpr ScriptFunction kDialogueFunctions[] = {
    ScriptEntry<SetPortrait>("SetPortrait"),
    ScriptEntry<SetPortraitBackground>("SetPortraitBackground"),
    ScriptEntry<SetDialogueLine>("SetDialogueLine"),
    ScriptEntry<SetDialogueLineIncr>("SetDialogueLineIncr"),
    ScriptEntry<SetDialogueResponse>("SetDialogueResponse"),
    ScriptEntry<SetDialogueResponseIncr>("SetDialogueResponseIncr"),
    ScriptEntry<GetLastChatResponse>("GetLastChatResponse"),
    ScriptEntry<ClearDialogue>("ClearDialogue"),
};

}  // namespace

const ScriptFamily kDialogueFamily = {"Dialogue", ScriptTiming::WithLuaManager, kDialogueFunctions};
