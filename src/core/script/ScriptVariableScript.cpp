// The 21 script-variable functions: seven operations over three scopes ("NPC_", "Env_",
// "Global_").

#include "core/script/ScriptVariableScript.h"

#include <string>

#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/RootEntity.h"
#include "core/script/ScriptCall.h"
#include "core/script/ScriptVariableStore.h"

namespace {

enum class Scope { NPC, Environment, Global };

// The scope's store, and why there is none when there is none.
Needed<ScriptVariableStore> FindStore(Scope scope) {
  // The NPC scope needs both the entity manager and its active NPC; a missing entity manager and a
  // missing NPC both answer none with the same "Active NPC not set" reason.
  switch (scope) {
    case Scope::NPC: {
      RootEntity* npc = gEntityManager != nullptr ? gEntityManager->GetActiveNPC() : nullptr;
      return {npc != nullptr ? npc->GetVariableList() : nullptr, "Active NPC not set"};
    }
    case Scope::Environment:
      return {EnvironmentVariables(), "manager not created"};
    case Scope::Global:
      return {gGlobalVariables, "manager not created"};
  }
  // Reached only for a value outside the three scopes; it answers none with the generic reason.
  return {nullptr, "manager not created"};
}

// The lines name the function with a blank for its first "_" ("NPC GetScriptVariableI"); each
// function makes its label once, not on every call.
std::string Label(Scope scope, const char* operation) {
  // For example, Label(Scope::Environment, "GetScriptVariableA") gives "Env GetScriptVariableA".
  const char* word = scope == Scope::NPC ? "NPC" : scope == Scope::Environment ? "Env" : "Global";
  return std::string(word) + " " + operation;
}

// Begin for a variable function: Begin's checks with the scope's store, which the NPC scope looks
// at before the arguments.
template <TextSlot... Texts>
ScriptVariableStore* BeginStore(ScriptCall& call, Scope scope, Arity arity, Texts&... texts) {
  // FindStore is an argument in both branches, so the store is looked up on every call before any
  // check runs. The NPC scope uses BeginManagerFirst, so a missing active NPC logs "Active NPC not
  // set" even when the arguments are also wrong. The other two scopes check the count and the
  // texts first.
  return scope == Scope::NPC ? call.BeginManagerFirst(arity, FindStore(scope), texts...)
                             : call.Begin(arity, FindStore(scope), texts...);
}

template <Scope S>
int AddNumber(lua_State* state) {
  // The label is a function-local static, so each instantiation builds it on its first call. Its
  // c_str stays valid for the rest of the program, which lets ScriptCall keep the bare pointer.
  static const std::string label = Label(S, "AddScriptVariableI");
  ScriptCall call(state, label.c_str());
  const char* name;
  // The arguments first, in every scope.
  ScriptVariableStore* store = call.Begin(2, FindStore(S), name);
  if (store == nullptr) return 0;
  // Begin required exactly two arguments, but only the first as a text; a non-numeric second
  // argument reads as 0.
  store->AddNumber(name, call.Float(2));
  // One result, 1, is pushed whether or not the name was already in use.
  return call.Push(1.0);
}

template <Scope S>
int AddString(lua_State* state) {
  static const std::string label = Label(S, "AddScriptVariableA");
  ScriptCall call(state, label.c_str());
  const char* name;
  const char* text;
  // Both the name and the text must read as texts; a number passed as the text arrives as its
  // text, such as "3".
  ScriptVariableStore* store = BeginStore(call, S, 2, name, text);
  if (store == nullptr) return 0;
  store->AddString(name, text);
  return call.Push(1.0);
}

template <Scope S>
int Delete(lua_State* state) {
  static const std::string label = Label(S, "DeleteScriptVariable");
  ScriptCall call(state, label.c_str());
  const char* name;
  ScriptVariableStore* store = BeginStore(call, S, 1, name);
  if (store == nullptr) return 0;
  // Deleting a name that has no variable changes nothing, yet the call still answers 1.
  store->Delete(name);
  return call.Push(1.0);
}

template <Scope S>
int GetNumber(lua_State* state) {
  static const std::string label = Label(S, "GetScriptVariableI");
  ScriptCall call(state, label.c_str());
  const char* name;
  ScriptVariableStore* store = BeginStore(call, S, 1, name);
  // A missing variable answers the store's -100, pushed as an ordinary number.
  return store != nullptr ? call.Push(store->GetNumber(name)) : 0;
}

template <Scope S>
int GetString(lua_State* state) {
  static const std::string label = Label(S, "GetScriptVariableA");
  ScriptCall call(state, label.c_str());
  const char* name;
  ScriptVariableStore* store = BeginStore(call, S, 1, name);
  // A missing or numeric variable gives none, which PushText pushes as nil.
  return store != nullptr ? call.PushText(store->GetString(name)) : 0;
}

template <Scope S>
int SetNumber(lua_State* state) {
  static const std::string label = Label(S, "SetScriptVariableI");
  ScriptCall call(state, label.c_str());
  const char* name;
  ScriptVariableStore* store = BeginStore(call, S, 2, name);
  if (store == nullptr) return 0;
  // The store's false for a missing name is dropped, so the script still gets 1 and no line is
  // logged.
  store->SetNumber(name, call.Float(2));
  return call.Push(1.0);
}

template <Scope S>
int SetString(lua_State* state) {
  static const std::string label = Label(S, "SetScriptVariableA");
  ScriptCall call(state, label.c_str());
  const char* name;
  const char* text;
  ScriptVariableStore* store = BeginStore(call, S, 2, name, text);
  if (store == nullptr) return 0;
  // As with SetNumber, a missing name changes nothing and still answers 1.
  store->SetString(name, text);
  return call.Push(1.0);
}

// The registered names join the scope and the operation with "_", while the logged labels use a
// blank.
constexpr ScriptFunction kVariableFunctions[] = {
    ScriptEntry<AddNumber<Scope::NPC>>("NPC_AddScriptVariableI"),
    ScriptEntry<AddString<Scope::NPC>>("NPC_AddScriptVariableA"),
    ScriptEntry<Delete<Scope::NPC>>("NPC_DeleteScriptVariable"),
    ScriptEntry<GetNumber<Scope::NPC>>("NPC_GetScriptVariableI"),
    ScriptEntry<GetString<Scope::NPC>>("NPC_GetScriptVariableA"),
    ScriptEntry<SetNumber<Scope::NPC>>("NPC_SetScriptVariableI"),
    ScriptEntry<SetString<Scope::NPC>>("NPC_SetScriptVariableA"),
    ScriptEntry<AddNumber<Scope::Environment>>("Env_AddScriptVariableI"),
    ScriptEntry<AddString<Scope::Environment>>("Env_AddScriptVariableA"),
    ScriptEntry<Delete<Scope::Environment>>("Env_DeleteScriptVariable"),
    ScriptEntry<GetNumber<Scope::Environment>>("Env_GetScriptVariableI"),
    ScriptEntry<GetString<Scope::Environment>>("Env_GetScriptVariableA"),
    ScriptEntry<SetNumber<Scope::Environment>>("Env_SetScriptVariableI"),
    ScriptEntry<SetString<Scope::Environment>>("Env_SetScriptVariableA"),
    ScriptEntry<AddNumber<Scope::Global>>("Global_AddScriptVariableI"),
    ScriptEntry<AddString<Scope::Global>>("Global_AddScriptVariableA"),
    ScriptEntry<Delete<Scope::Global>>("Global_DeleteScriptVariable"),
    ScriptEntry<GetNumber<Scope::Global>>("Global_GetScriptVariableI"),
    ScriptEntry<GetString<Scope::Global>>("Global_GetScriptVariableA"),
    ScriptEntry<SetNumber<Scope::Global>>("Global_SetScriptVariableI"),
    ScriptEntry<SetString<Scope::Global>>("Global_SetScriptVariableA"),
};

}  // namespace

// Registered with the Lua manager, so all 21 functions exist from the first script; without a
// store they log their reason and answer nothing.
const ScriptFamily kScriptVariableFamily = {"ScriptVariables", ScriptTiming::WithLuaManager,
                                            kVariableFunctions};
