// The NPC script functions. All but NPCM_AddNPC and SetActiveNPCA act on the entity registry's
// active NPC.

#include "actors/npc/NPCScript.h"

#include <cstring>
#include <string>

#include "actors/ai/AIAutoScriptPackage.h"
#include "actors/ai/AIBasePathPackage.h"
#include "actors/ai/AIFollowingPackage.h"
#include "actors/ai/AIFrameSetter.h"
#include "actors/ai/AIManager.h"
#include "actors/ai/AISlideBouncePathPackage.h"
#include "actors/ai/AISlidePathPackage.h"
#include "actors/npc/NPCBaseEnemy.h"
#include "actors/npc/NPCStaticDialogue.h"
#include "actors/npc/NonPlayingCharacter.h"
#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/script/LuaManager.h"
#include "core/script/ScriptCall.h"

namespace {

// The registry's active NPC as a NonPlayingCharacter; null when no entity is active or when the
// active entity is of another kind.
NonPlayingCharacter* ActiveNPC(const EntityManager& entities) {
  return dynamic_cast<NonPlayingCharacter*>(entities.GetActiveNPC());
}

// Script arguments are the name, then the kind ("DialogueNPC" or "EnemyNPC"), then an optional
// creation script. Any other kind logs a failure and creates nothing.
int NPCM_AddNPC(lua_State* state) {
  ScriptCall call(state, "NPCM AddNPC");
  const char* name;
  EntityManager* entities = call.Begin(Arity::AtLeast(1), gEntityManager, name);
  if (entities == nullptr) return 0;
  const char* kind = call.Text(2);
  NonPlayingCharacter* npc = nullptr;
  if (kind != nullptr && std::strcmp(kind, "DialogueNPC") == 0) {
    npc = new NPCStaticDialogue();
  } else if (kind != nullptr && std::strcmp(kind, "EnemyNPC") == 0) {
    npc = new NPCBaseEnemy();
  } else {
    Log("NPCM AddNPC:  Failed, NPC Type was invalid\n");
    return 0;
  }
  // Naming, registering under "NPC" and activating all happen before the creation script runs, so
  // the script's NPC_ functions configure this new NPC; the script runs with code 1.
  npc->SetInternalName(name);
  entities->RegisterPointer("NPC", name, npc);
  entities->SetActiveEntity(npc);
  if (call.Count() > 2 && gLuaManager != nullptr) {
    if (const char* script = call.Text(3)) {
      gLuaManager->ExecuteScript(script, 1);
    }
  }
  return 0;
}

// Accepts any arguments and only logs the deprecation warning; the active NPC stays unchanged.
int SetActiveNPCI(lua_State*) {
  Log("Warning:  Do not use SetActiveNPCI.  Function is deprecated.\n");
  return 0;
}

int SetActiveNPCA(lua_State* state) {
  ScriptCall call(state, "SetActiveNPCA");
  const char* name;
  EntityManager* entities = call.Begin(1, gEntityManager, name);
  if (entities == nullptr) return 0;
  RootEntity* npc = entities->FindNPC(name);
  // The active entity is set even when the lookup fails, so a missing name leaves no NPC active
  // rather than the previous one.
  entities->SetActiveEntity(npc);
  if (npc == nullptr) call.Warn("NPC %s was not found", name);
  return 0;
}

// ---- the functions on the active NPC ----

// Begin for a function on the active NPC: Begin's checks with the entity registry, then the
// active NPC.
template <TextSlot... Texts>
NonPlayingCharacter* BeginActiveNPC(ScriptCall& call, Arity arity, Texts&... texts) {
  // Begin fails on a wrong arity or a missing registry, and Require fails with "Active NPC not
  // set" when no NPC is active; in every failure the caller gets null and does nothing.
  EntityManager* entities = call.Begin(arity, gEntityManager, texts...);
  if (entities == nullptr) return nullptr;
  return call.Require(Needed<NonPlayingCharacter>{ActiveNPC(*entities), "Active NPC not set"});
}

int NPC_SetDialoguePath(lua_State* state) {
  ScriptCall call(state, "NPC SetDialoguePath",
                  "NPC SetDialoguePath:  Failed, incorrect argument list\n");
  const char* path;
  if (NonPlayingCharacter* npc = BeginActiveNPC(call, 1, path)) npc->SetDialoguePath(path);
  return 0;
}

int NPC_SetDefaultScript(lua_State* state) {
  ScriptCall call(state, "NPC SetDefaultScript",
                  "NPC SetDefaultScript:  Failed, incorrect argument list\n");
  const char* path;
  if (NonPlayingCharacter* npc = BeginActiveNPC(call, 1, path)) npc->SetDefaultScript(path);
  return 0;
}

int NPC_SetCoordinateData(lua_State* state) {
  ScriptCall call(state, "NPC SetCoordinateData",
                  "NPC SetCoordinateData:  Failed, incorrect argument list\n");
  // Arguments 1 to 3 are the centre and 4 to 6 the size. The bounds are recomputed afterwards so
  // the click rectangle follows the new centre.
  if (NonPlayingCharacter* npc = BeginActiveNPC(call, 6)) {
    npc->SetCentre(call.Integer(1), call.Integer(2), call.Integer(3));
    npc->SetSize(call.Integer(4), call.Integer(5), call.Integer(6));
    npc->RecomputeBounds();
  }
  return 0;
}

int NPC_SetPositionData(lua_State* state) {
  ScriptCall call(state, "NPC SetPositionData",
                  "NPC SetPositionData:  Failed, incorrect argument list\n");
  if (NonPlayingCharacter* npc = BeginActiveNPC(call, 3)) {
    npc->SetCentre(call.Integer(1), call.Integer(2), call.Integer(3));
    npc->RecomputeBounds();
  }
  return 0;
}

int NPC_SetDisplayData(lua_State* state) {
  ScriptCall call(state, "NPC SetDisplayData",
                  "NPC SetDisplayData:  Failed, incorrect argument list\n");
  if (NonPlayingCharacter* npc = BeginActiveNPC(call, 4)) {
    // The arguments are the draw offset x and y, then the appearance width and height.
    npc->SetDisplayData(call.Integer(1), call.Integer(2), call.Integer(3), call.Integer(4));
  }
  return 0;
}

int NPC_AllocateStateVariables(lua_State* state) {
  ScriptCall call(state, "NPC AllocateStateVariables",
                  "NPC AllocateStateVariables:  Failed, incorrect argument list\n");
  if (NonPlayingCharacter* npc = BeginActiveNPC(call, 1)) {
    // Resets every state variable to the new count; AllocateStateVariables enforces the limit.
    npc->AllocateStateVariables(call.Integer(1));
  }
  return 0;
}

int NPC_SetStateVariable(lua_State* state) {
  ScriptCall call(state, "NPC SetStateVariable",
                  "NPC SetStateVariable:  Failed, incorrect argument list\n");
  const char* name;
  // kSkipArgument leaves argument 1 for the integer index, so only argument 2 is read as the name,
  // and argument 3 is the flag.
  if (NonPlayingCharacter* npc = BeginActiveNPC(call, 3, kSkipArgument, name)) {
    npc->SetStateVariable(call.Integer(1), name, call.Integer(3));
  }
  return 0;
}

// ---- NPC_PushAI ----

// Routes the names through the NPC in the order given, each logging its own miss.
struct Routed {
  explicit Routed(NonPlayingCharacter& npc) : npc(npc) {}
  // Each accessor keeps only the raw pointer, which is null when the name is missing or the
  // property is of another kind.
  uint8_t* Flag(const char* name) { return npc.GetPropertyAddress(name).AsByte(); }
  float* Float(const char* name) { return npc.GetPropertyAddress(name).AsFloat(); }
  int32_t* Integer(const char* name) { return npc.GetPropertyAddress(name).AsInteger(); }
  Dimensions* Box() {
    return npc.GetPropertyAddress("Dimensions").ObjectAs<Dimensions>(PropertyRef::kDimensions);
  }
  NonPlayingCharacter& npc;
};

// Arguments 4 and 5 name the idle and moving state flags, and 6 and 7 give the target position.
// Speed, body and the animation fields come from the NPC's fixed property names.
AIBasePackage* BuildBasicPathing(NonPlayingCharacter& npc, const ScriptCall& call) {
  Routed routed(npc);
  uint8_t* idle = routed.Flag(call.Text(4));
  uint8_t* moving = routed.Flag(call.Text(5));
  float* speed = routed.Float("Speed");
  Dimensions* body = routed.Box();
  int32_t* timer = routed.Integer("AnimTimer");
  int32_t* direction = routed.Integer("AnimDirection");
  auto* package = new AIBasePathPackage();
  package->SyncWith(idle, moving, speed, body, timer, direction);
  package->SetTarget(call.Integer(6), call.Integer(7));
  return package;
}

AIBasePackage* BuildSlidePathing(NonPlayingCharacter& npc, const ScriptCall&) {
  auto* package = new AISlidePathPackage();
  package->SyncWith(Routed(npc).Box());
  return package;
}

AIBasePackage* BuildSlideBouncePathing(NonPlayingCharacter& npc, const ScriptCall&) {
  Routed routed(npc);
  Dimensions* body = routed.Box();
  int32_t* facing = routed.Integer("FlipFlag");
  auto* package = new AISlideBouncePathPackage();
  package->SyncWith(body, facing);
  return package;
}

// Arguments 4 to 6 name the idle, walking and running state flags; the package also gets both
// speeds, the body and the animation fields.
AIBasePackage* BuildFollowTarget(NonPlayingCharacter& npc, const ScriptCall& call) {
  Routed routed(npc);
  uint8_t* idle = routed.Flag(call.Text(4));
  uint8_t* walking = routed.Flag(call.Text(5));
  uint8_t* running = routed.Flag(call.Text(6));
  float* speed = routed.Float("Speed");
  float* fastSpeed = routed.Float("FastSpeed");
  Dimensions* body = routed.Box();
  int32_t* timer = routed.Integer("AnimTimer");
  int32_t* direction = routed.Integer("AnimDirection");
  auto* package = new AIFollowingPackage();
  package->SyncWith(idle, walking, running, speed, fastSpeed, body, timer, direction);
  return package;
}

// Arguments 4 and 5 go to SetValues, and the package is bound to the NPC's animation timer and
// direction.
AIBasePackage* BuildForceFrame(NonPlayingCharacter& npc, const ScriptCall& call) {
  Routed routed(npc);
  int32_t* timer = routed.Integer("AnimTimer");
  int32_t* direction = routed.Integer("AnimDirection");
  auto* package = new AIFrameSetter();
  package->SyncWith(timer, direction);
  package->SetValues(call.Integer(4), call.Integer(5));
  return package;
}

// Argument 4 is the script path and argument 5 is its integer; the NPC itself is not used.
AIBasePackage* BuildFireScript(NonPlayingCharacter&, const ScriptCall& call) {
  auto* package = new AIAutoScriptPackage();
  package->SetScript(call.Text(4), call.Integer(5));
  return package;
}

// One row per package kind: its script name, the exact argument count, the range of arguments that
// must be texts, and the builder.
struct PushKind {
  const char* name;
  int count;
  int firstText, lastText;  // the arguments that must be texts (0, 0 for none)
  AIBasePackage* (*build)(NonPlayingCharacter& npc, const ScriptCall& call);
};

// For example, "Basic Pathing" needs exactly 7 arguments with 4 and 5 as texts, which matches the
// names BuildBasicPathing reads.
constexpr PushKind kPushKinds[] = {
    {"Basic Pathing", 7, 4, 5, &BuildBasicPathing},
    {"Slide Pathing", 3, 0, 0, &BuildSlidePathing},
    {"Slide Bounce Pathing", 3, 0, 0, &BuildSlideBouncePathing},
    {"Follow Target", 6, 4, 6, &BuildFollowTarget},
    {"Force Frame", 5, 0, 0, &BuildForceFrame},
    {"Fire Script", 5, 4, 4, &BuildFireScript},
};

bool KindArgumentsFit(const PushKind& kind, const ScriptCall& call) {
  if (call.Count() != kind.count) return false;
  // A firstText of 0 skips the loop; otherwise every argument from firstText to lastText must be a
  // text.
  for (int i = kind.firstText; i != 0 && i <= kind.lastText; ++i) {
    if (call.Text(i) == nullptr) return false;
  }
  return true;
}

// The arguments are the package name, the duration (-1 holds the package), the kind, then the
// kind's own arguments. The kind is looked up before the full argument list is checked.
int NPC_PushAI(lua_State* state) {
  ScriptCall call(state, "NPC PushAI");
  if (call.Count() < 3) {
    Log("NPC PushAI:  Failed, not enough arguments to determine type\n");
    return 0;
  }
  // Unlike BeginActiveNPC, this makes no arity check, since the count depends on the kind.
  EntityManager* entities = call.Require(gEntityManager);
  if (entities == nullptr) return 0;
  NonPlayingCharacter* npc = ActiveNPC(*entities);
  if (npc == nullptr) return call.Fail("Active NPC not set");
  const int32_t duration = call.Integer(2);
  const bool hold = duration == -1;
  const char* kindName = call.Text(3);
  const PushKind* kind = nullptr;
  // Kind names are distinct, so at most one row matches.
  for (const PushKind& candidate : kPushKinds) {
    if (kindName != nullptr && std::strcmp(candidate.name, kindName) == 0) kind = &candidate;
  }
  if (kind == nullptr) {
    return call.Fail("could not find type %s", kindName != nullptr ? kindName : "(null)");
  }
  if (!KindArgumentsFit(*kind, call)) {
    Log("NPC PushAI:  -%s- Failed, invalid argument list\n", kind->name);
    return 0;
  }
  // The builder's package goes into the NPC's queue, which deletes it once it is finished,
  // released or cleared.
  AIBasePackage* package = kind->build(*npc, call);
  npc->PushAI(call.Text(1), duration, package, hold);
  // The package is also handed to the AI manager as its active package.
  if (gAIManager != nullptr) gAIManager->SetActiveAIPackage(package);
  return 0;
}

int NPC_ClearAIQueue(lua_State* state) {
  ScriptCall call(state, "NPC ClearAIQueue");
  if (NonPlayingCharacter* npc = BeginActiveNPC(call, Arity::Any())) npc->ClearAIQueue();
  return 0;
}

int NPCBE_SetHitReactionScript(lua_State* state) {
  ScriptCall call(state, "NPCBE SetHitReactionScript");
  const char* path;
  EntityManager* entities = call.Begin(1, gEntityManager, path);
  if (entities == nullptr) return 0;
  NonPlayingCharacter* npc = ActiveNPC(*entities);
  if (npc == nullptr) {
    Log("NPCBE SetHitReactionScript: Active NPC was not set\n");
    return 0;
  }
  // Both the dynamic type and the type code must say enemy.
  auto* enemy = dynamic_cast<NPCBaseEnemy*>(npc);
  if (enemy == nullptr || npc->GetNPCType() != NonPlayingCharacter::kEnemyType) {
    Log("NPCBE SetHitReactionScript: Active NPC was not an enemy\n");
    return 0;
  }
  enemy->SetHitReactionScript(path);
  return 0;
}

// Each entry pairs a script-visible name with its function; the family below exposes this table.
constexpr ScriptFunction kNPCFunctions[] = {
    ScriptEntry<NPCM_AddNPC>("NPCM_AddNPC"),
    ScriptEntry<SetActiveNPCI>("SetActiveNPCI"),
    ScriptEntry<SetActiveNPCA>("SetActiveNPCA"),
    ScriptEntry<NPC_SetDialoguePath>("NPC_SetDialoguePath"),
    ScriptEntry<NPC_SetDefaultScript>("NPC_SetDefaultScript"),
    ScriptEntry<NPC_SetCoordinateData>("NPC_SetCoordinateData"),
    ScriptEntry<NPC_SetPositionData>("NPC_SetPositionData"),
    ScriptEntry<NPC_SetDisplayData>("NPC_SetDisplayData"),
    ScriptEntry<NPC_AllocateStateVariables>("NPC_AllocateStateVariables"),
    ScriptEntry<NPC_SetStateVariable>("NPC_SetStateVariable"),
    ScriptEntry<NPC_PushAI>("NPC_PushAI"),
    ScriptEntry<NPC_ClearAIQueue>("NPC_ClearAIQueue"),
    ScriptEntry<NPCBE_SetHitReactionScript>("NPCBE_SetHitReactionScript"),
};

}  // namespace

// Registered under the family name "NPCs" at the timing when the Lua manager exists.
const ScriptFamily kNPCFamily = {"NPCs", ScriptTiming::WithLuaManager, kNPCFunctions};
