// The object and projectile script functions. All but the creating and selecting ones act on the
// object manager's active object.

#include "actors/ObjectScript.h"

#include <cstring>

#include "actors/AIManager.h"
#include "actors/ChillProjectile.h"
#include "actors/ObjectItem.h"
#include "actors/ObjectManager.h"
#include "actors/ObjectStaticAnimation.h"
#include "actors/ProjectileFreeFloater.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/script/ScriptCall.h"
#include "resources/DataLibrary.h"
#include "resources/ImageObject.h"

namespace {

// ---- OBJM_CreateObject ----

struct CreatedKind {
  // The kind's name as scripts pass it in the second argument.
  const char* name;
  // How many arguments a call making this kind must have, the object's name and the kind included.
  int count;
  // Logged when the arguments do not fit that count.
  const char* invalidLine;
  // None when the object cannot be made (its line logged).
  ObjectBase* (*create)(const ScriptCall& call);
};

// Item arguments 3 to 8 are integers passed in order to the item, and argument 9 names its image
// in the data library; without a library or that image it logs and makes nothing.
ObjectBase* CreateItem(const ScriptCall& call) {
  const char* imageName = call.Text(9);
  ImageObject* image =
      gDataLibrary != nullptr ? gDataLibrary->FindByName<ImageObject>(imageName) : nullptr;
  if (image == nullptr) {
    Log("OBJM Create Object: Failed, did not find Bitmap %s\n", imageName);
    return nullptr;
  }
  return new ObjectItem(call.Integer(3), call.Integer(4), call.Integer(5), call.Integer(6),
                        call.Integer(7), call.Integer(8), image);
}

// The floats in arguments 3 to 5 are applied once as a force to the new projectile's physics pack.
ObjectBase* CreateSimpleProjectile(const ScriptCall& call) {
  auto* projectile = new ProjectileFreeFloater();
  projectile->GetPhysicsPack()->ApplyForce(call.Float(3), call.Float(4), call.Float(5));
  return projectile;
}

// The kinds OBJM_CreateObject can make. A new kind needs a row here with its argument count, its
// failure line and a maker that reads its own arguments from position 3 on.
constexpr CreatedKind kCreatedKinds[] = {
    {"Item", 9, "OBJM Create Object:  Failed, invalid argument list for an Item\n", &CreateItem},
    {"Projectile", 2, "OBJM Create Object:  Failed, invalid argument list for a Projectile\n",
     [](const ScriptCall&) -> ObjectBase* { return new ProjectileBase(); }},
    {"SimpleProjectile", 5,
     "OBJM Create Object:  Failed, invalid argument list for a Simple Projectile\n",
     &CreateSimpleProjectile},
    {"ChillProjectile", 5,
     "OBJM Create Object:  Failed, invalid argument list for a Chill Projectile\n",
     [](const ScriptCall& call) -> ObjectBase* { return new ChillProjectile(call.Float(3)); }},
    {"StaticAnimation", 2,
     "OBJM Create Object:  Failed, invalid argument list for a Static Animation\n",
     [](const ScriptCall&) -> ObjectBase* { return new ObjectStaticAnimation(); }},
};

// Script arguments: 1 the object's name, 2 the kind, then the kind's own. Nothing is returned to
// the script; every failure is only logged.
int OBJM_CreateObject(lua_State* state) {
  ScriptCall call(state, "OBJM Create Object");
  // The kind is read before any count is checked, since the count depends on it; fewer than two
  // arguments stops here.
  const char* kindName = call.Count() >= 2 ? call.Text(2) : nullptr;
  if (kindName == nullptr) {
    Log("OBJM Create Object:  Failed, not enough arguments to determine type\n");
    return 0;
  }
  const CreatedKind* kind = nullptr;
  // There is no break, so the last row with the name would win; the table's names differ, so at
  // most one matches.
  for (const CreatedKind& candidate : kCreatedKinds) {
    if (std::strcmp(candidate.name, kindName) == 0) kind = &candidate;
  }
  if (kind == nullptr) return call.Fail("no type %s found", kindName);
  // A second call carries the kind's own failure line, so a bad argument list logs that line.
  ScriptCall checked(state, "OBJM Create Object", kind->invalidLine);
  const char* name;
  const bool needsImageName = kind->create == &CreateItem;
  const char* imageName;
  // For an Item the ninth argument is checked as text as well, since CreateItem reads it as the
  // image name; other kinds check only the count and the name in argument 1.
  if (!(needsImageName ? checked.Arguments(kind->count, name, kSkipArgument, kSkipArgument,
                                           kSkipArgument, kSkipArgument, kSkipArgument,
                                           kSkipArgument, kSkipArgument, imageName)
                       : checked.Arguments(kind->count, name))) {
    return 0;
  }
  // The manager is needed only once the arguments pass; without one nothing is made.
  ObjectManager* objects = checked.Require(gObjectManager);
  if (objects == nullptr) return 0;
  // A maker that fails has already logged, so nothing is added.
  if (ObjectBase* object = kind->create(checked)) objects->Add(name, object);
  return 0;
}

// Makes the named object the one the row functions act on.
int OBJM_SetActiveObject(lua_State* state) {
  ScriptCall call(state, "OBJM SetActiveObject");
  const char* name;
  ObjectManager* objects = call.Begin(1, gObjectManager, name);
  if (objects == nullptr) return 0;
  // The lookup's result is set even when it is none, and the check below reports the miss.
  objects->SetActiveObject(objects->Find(name));
  if (objects->GetActiveObject() == nullptr) call.Warn("object %s was not found", name);
  return 0;
}

int OBJM_SetActiveObjectByID(lua_State* state) {
  ScriptCall call(state, "OBJM SetActiveObjectByID");
  ObjectManager* objects = call.Begin(1, gObjectManager);
  if (objects == nullptr) return 0;
  const int32_t id = call.Integer(1);
  objects->SetActiveObject(objects->FindByID(id));
  if (objects->GetActiveObject() == nullptr) call.Warn("object ID %i was not found", id);
  return 0;
}

// ---- functions on the active object ----

// The active object when it passes the type test; otherwise logs the reason.
ObjectBase* ActiveObject(ScriptCall& call, ObjectManager& objects, bool (*fits)(int32_t type),
                         const char* wrongType) {
  // A missing active object fails through the call with the function's label, while a wrong type
  // logs the row's own complete line.
  ObjectBase* object = objects.GetActiveObject();
  if (object == nullptr) {
    call.Fail("Active Object not set");
    return nullptr;
  }
  if (!fits(object->GetType())) {
    Log("%s", wrongType);
    return nullptr;
  }
  return object;
}

// One row-driven script function: its name, log label, argument count, text checks, type test and
// the action run on the active object.
struct ObjectRow {
  const char* name;
  const char* label;
  int count;
  // With firstText 0 the loop in RunObjectRow ends at once, so no argument is checked as text.
  int firstText, lastText;  // the arguments that must be texts (0, 0 for none)
  // Tests the active object's type code; the action may then cast to the class the test admits.
  bool (*fits)(int32_t type);
  const char* wrongType;
  void (*apply)(ObjectBase& object, const ScriptCall& call);
};

// Admits only the static animation type, so its row can cast to ObjectStaticAnimation.
bool IsStaticAnimation(int32_t type) { return type == ObjectType::kStaticAnimation; }

// Each row becomes a script function of its name through ScriptRows, so adding a row adds a
// function.
constexpr ObjectRow kObjectRows[] = {
    {"OBJ_SetCoordinates", "Object SetCoordinates", 3, 0, 0, &ObjectType::IsObject,
     "Object SetCoordinates:  Failed, Active Object pointer is of the wrong type\n",
     [](ObjectBase& object, const ScriptCall& call) {
       object.SetCoordinates(call.Integer(1), call.Integer(2), call.Integer(3));
     }},
    {"OBJ_SetDimensions", "Object SetDimensions", 3, 0, 0, &ObjectType::IsObject,
     "Object SetDimensions:  Failed, Active Object pointer is of the wrong type\n",
     [](ObjectBase& object, const ScriptCall& call) {
       object.SetSize(call.Integer(1), call.Integer(2), call.Integer(3));
     }},
    {"OBJ_SetKillScript", "Object SetKillScript", 2, 1, 1, &ObjectType::IsObject,
     "Object SetKillScript:  Failed, Active Object pointer is of the wrong type\n",
     [](ObjectBase& object, const ScriptCall& call) {
       object.SetKillScript(call.Text(1), call.Integer(2));
     }},
    {"OBJSA_SetAnimationData", "ObjectStaticAnimation SetAnimationData", 4, 1, 1,
     &IsStaticAnimation,
     "ObjectStaticAnimation SetAnimationData:  Failed, Active Object pointer is of the wrong "
     "type\n",
     [](ObjectBase& object, const ScriptCall& call) {
       // An animation not found, or no AI manager, is passed on as none without a message.
       Animation* animation =
           gAIManager != nullptr ? gAIManager->FindAnimation(call.Text(1)) : nullptr;
       static_cast<ObjectStaticAnimation&>(object).SetAnimationData(
           animation, call.Integer(2), call.Integer(3), call.Integer(4));
     }},
    {"OBJPB_SetCoordinateData", "OBJPB SetCoordinateData", 6, 0, 0, &ObjectType::IsProjectile,
     "OBJPB SetCoordinateData:  Failed, Active Object is not a Projectile\n",
     [](ObjectBase& object, const ScriptCall& call) {
       static_cast<ProjectileBase&>(object).SetCoordinateData(call.Integer(1), call.Integer(2),
                                                              call.Integer(3), call.Integer(4),
                                                              call.Integer(5), call.Integer(6));
     }},
    {"OBJPB_SetDisplayData", "OBJPB_SetDisplayData", 5, 1, 2, &ObjectType::IsProjectile,
     "OBJPB SetDisplayData:  Failed, Active Object is not a Projectile\n",
     [](ObjectBase& object, const ScriptCall& call) {
       Animation* animation =
           gAIManager != nullptr ? gAIManager->FindAnimation(call.Text(1)) : nullptr;
       ImageObject* spawnFrame =
           gDataLibrary != nullptr ? gDataLibrary->FindByName<ImageObject>(call.Text(2)) : nullptr;
       // Missing pieces only warn; the data is set anyway with none in their place.
       if (animation == nullptr) Log("OBJPB_SetDisplayData:  Warning, Animation not found\n");
       if (spawnFrame == nullptr) Log("OBJPB_SetDisplayData:  Warning, SpawnFrame not found\n");
       static_cast<ProjectileBase&>(object).SetDisplayData(animation, spawnFrame, call.Integer(3),
                                                           call.Integer(4), call.Integer(5));
     }},
    {"OBJPB_SetDrawingOffset", "OBJPB SetDrawingOffset", 2, 0, 0, &ObjectType::IsProjectile,
     "OBJPB SetDrawingOffset:  Failed, Active Object is not a Projectile\n",
     [](ObjectBase& object, const ScriptCall& call) {
       static_cast<ProjectileBase&>(object).SetDrawingOffset(call.Integer(1), call.Integer(2));
     }},
    {"OBJPB_SetTargetFlags", "OBJPB SetTargetFlags", 1, 0, 0, &ObjectType::IsProjectile,
     "OBJPB SetTargetFlags:  Failed, Active Object is not a Projectile\n",
     [](ObjectBase& object, const ScriptCall& call) {
       static_cast<ProjectileBase&>(object).SetTargetFlags(call.Integer(1));
     }},
    {"OBJPB_SetDamageOutput", "OBJPB SetDamageOutput", 1, 0, 0, &ObjectType::IsProjectile,
     "OBJPB SetDamageOutput:  Failed, Active Object is not a Projectile\n",
     [](ObjectBase& object, const ScriptCall& call) {
       static_cast<ProjectileBase&>(object).SetDamage(call.Integer(1));
     }},
};

// Runs one row in order: argument count, text checks, manager, active object and type, then the
// action. Each failure logs and returns 0 to the script.
int RunObjectRow(lua_State* state, const ObjectRow& row) {
  ScriptCall call(state, row.label);
  if (!call.Arguments(row.count)) return 0;
  // For the display data row (1, 2) arguments 1 and 2 are both checked to be text.
  for (int i = row.firstText; i != 0 && i <= row.lastText; ++i) {
    if (call.Text(i) == nullptr) return call.FailInvalid();
  }
  ObjectManager* objects = call.Require(gObjectManager);
  if (objects == nullptr) return 0;
  if (ObjectBase* object = ActiveObject(call, *objects, row.fits, row.wrongType)) {
    row.apply(*object, call);
  }
  return 0;
}

constexpr auto kObjectRowFunctions = ScriptRows<kObjectRows, RunObjectRow>();

constexpr ScriptFunction kManagerFunctions[] = {
    ScriptEntry<OBJM_CreateObject>("OBJM_CreateObject"),
    ScriptEntry<OBJM_SetActiveObject>("OBJM_SetActiveObject"),
    ScriptEntry<OBJM_SetActiveObjectByID>("OBJM_SetActiveObjectByID"),
};

// The manager functions come first, then one function per row.
constexpr auto kObjectFunctions = JoinScriptFunctions<kManagerFunctions, kObjectRowFunctions>();

}  // namespace

// The family named Objects, holding the three manager functions and the row functions together.
const ScriptFamily kObjectFamily = {"Objects", ScriptTiming::WithLuaManager, kObjectFunctions};
