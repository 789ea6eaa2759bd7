/*
 * Binds the trigger manager to Lua through functions that create triggers, pick the active one and
 * set its properties, and through functions that edit the active property trigger's watched value
 * and comparisons. Each function makes a ScriptCall with its log name and gets the global trigger
 * manager through it, stopping with no results when that fails. Creating a trigger also makes it
 * active, so a script can add a trigger and then set it up with the calls that follow without
 * naming it again. The property functions do nothing unless the active trigger is a property
 * trigger.
 */
#include "world/TriggerScript.h"

#include <lua.hpp>

#include "core/Globals.h"
#include "core/script/ScriptCall.h"
#include "world/PropertyTrigger.h"
#include "world/Trigger.h"
#include "world/TriggerManager.h"

namespace {

int SetActiveTrigger(lua_State* state) {
  ScriptCall call(state, "Hook_SetActiveTrigger");
  const char* name;
  TriggerManager* triggers = call.Begin(1, gTriggerManager, name);
  if (triggers == nullptr) return 0;
  // When no trigger has the name, none becomes active: SetTriggerProperties then logs its warning,
  // and the property-trigger functions do nothing.
  triggers->SetActiveTrigger(name);
  return call.Push(1);
}

int AddRectangularTrigger(lua_State* state) {
  ScriptCall call(state, "Hook_AddRectangularTrigger");
  const char* name;
  TriggerManager* triggers = call.Begin(5, gTriggerManager, name);
  if (triggers == nullptr) return 0;
  // Arguments 2 to 5 are passed on as x1, y1, x2, y2, each read as an integer.
  triggers->AddRectangularTrigger(name, call.Integer(2), call.Integer(3), call.Integer(4),
                                  call.Integer(5));
  return call.Push(1);
}

int AddRadialTrigger(lua_State* state) {
  ScriptCall call(state, "Hook_AddRadialTrigger");
  const char* name;
  TriggerManager* triggers = call.Begin(4, gTriggerManager, name);
  if (triggers == nullptr) return 0;
  // Arguments 2 to 4 are the centre x, the centre y and the radius.
  triggers->AddRadialTrigger(name, call.Integer(2), call.Integer(3), call.Integer(4));
  return call.Push(1);
}

int AddPropertyTrigger(lua_State* state) {
  ScriptCall call(state, "AddPropertyTrigger");
  const char* name;
  TriggerManager* triggers = call.Begin(1, gTriggerManager, name);
  if (triggers == nullptr) return 0;
  // The new trigger becomes active, which the watch and equivalency functions below rely on.
  triggers->AddPropertyTrigger(name);
  return call.Push(1);
}

int SetTriggerProperties(lua_State* state) {
  ScriptCall call(state, "Hook_SetTriggerProperties");
  const char* script;
  TriggerManager* triggers = call.Begin(5, gTriggerManager, script);
  if (triggers == nullptr) return 0;
  // Argument 1 is the script name; arguments 2 to 5 go on as integer, float, integer and integer,
  // in the order SetProperties takes them.
  if (Trigger* trigger = triggers->GetActiveTrigger()) {
    trigger->SetProperties(script, call.Integer(2), call.Float(3), call.Integer(4),
                           call.Integer(5));
  } else {
    Log("LUA Warning:  ActiveTrigger is null.  Something is wrong.\n");
  }
  return call.Push(1);
}

// With a text and a number: the trigger's WatchProperty, which does nothing. With three texts
// (owner, object, property): the routed property becomes the watched value.
int TriggerWatchProperty(lua_State* state) {
  ScriptCall call(state, "TriggerWatchProperty");
  const char *first, *second, *third;
  // The argument count picks the form: exactly three arguments take the routed form, and any other
  // count is checked as the two-argument form.
  if (call.Count() == 3) {
    TriggerManager* triggers = call.Begin(3, gTriggerManager, first, second, third);
    if (triggers == nullptr) return 0;
    // The active trigger counts only when it is a property trigger; for rectangular and radial
    // triggers the call is ignored.
    if (PropertyTrigger* trigger = triggers->GetActivePropertyTrigger()) {
      trigger->WatchRoutedProperty(first, second, third);
    }
    return 0;
  }
  TriggerManager* triggers = call.Begin(2, gTriggerManager, first);
  if (triggers == nullptr) return 0;
  if (PropertyTrigger* trigger = triggers->GetActivePropertyTrigger()) {
    trigger->WatchProperty(first, call.Integer(2));
  }
  return 0;
}

int TriggerAddEquivalency(lua_State* state) {
  ScriptCall call(state, "TriggerAddEquivalency");
  const char* label;
  // Argument 1 is the label, and arguments 2 and 3 are the integer and float handed to
  // AddComparison.
  TriggerManager* triggers = call.Begin(3, gTriggerManager, label);
  if (triggers == nullptr) return 0;
  if (PropertyTrigger* trigger = triggers->GetActivePropertyTrigger()) {
    trigger->AddComparison(label, call.Integer(2), call.Float(3));
  }
  return 0;
}

// These three act on the active property trigger and say nothing on any other argument list.
PropertyTrigger* ActivePropertyTrigger(ScriptCall& call) {
  // Unlike Begin, this checks no arguments; each caller checks its own count after the trigger is
  // found.
  TriggerManager* triggers = call.Require(gTriggerManager);
  return triggers != nullptr ? triggers->GetActivePropertyTrigger() : nullptr;
}

int TriggerModifyEquivalency(lua_State* state) {
  ScriptCall call(state, "TriggerModifyEquivalency");
  PropertyTrigger* trigger = ActivePropertyTrigger(call);
  if (trigger != nullptr && call.Count() == 3) {
    // Text, integer and float are read here, only after the count has been checked.
    trigger->ModifyComparison(call.Text(1), call.Integer(2), call.Float(3));
  }
  return 0;
}

int TriggerRemoveEquivalency(lua_State* state) {
  ScriptCall call(state, "TriggerRemoveEquivalency");
  PropertyTrigger* trigger = ActivePropertyTrigger(call);
  if (trigger != nullptr && call.Count() == 1) trigger->RemoveComparison(call.Text(1));
  return 0;
}

int TriggerClearEquivalencies(lua_State* state) {
  ScriptCall call(state, "TriggerClearEquivalencies");
  PropertyTrigger* trigger = ActivePropertyTrigger(call);
  if (trigger != nullptr && call.Count() == 0) trigger->ClearComparisons();
  return 0;
}

const ScriptFunction kTriggerFunctions[] = {
    ScriptEntry<SetActiveTrigger>("SetActiveTrigger"),
    ScriptEntry<AddRectangularTrigger>("AddRectangularTrigger"),
    ScriptEntry<AddRadialTrigger>("AddRadialTrigger"),
    ScriptEntry<AddPropertyTrigger>("AddPropertyTrigger"),
    ScriptEntry<SetTriggerProperties>("SetTriggerProperties"),
    ScriptEntry<TriggerWatchProperty>("TriggerWatchProperty"),
    ScriptEntry<TriggerAddEquivalency>("TriggerAddEquivalency"),
    ScriptEntry<TriggerModifyEquivalency>("TriggerModifyEquivalency"),
    ScriptEntry<TriggerRemoveEquivalency>("TriggerRemoveEquivalency"),
    ScriptEntry<TriggerClearEquivalencies>("TriggerClearEquivalencies"),
};

}  // namespace

// These functions are registered with the Lua manager's timing, not the map manager's, and trigger
// state is not cleared when maps change.
const ScriptFamily kTriggerFamily = {"Triggers", ScriptTiming::WithLuaManager, kTriggerFunctions};
