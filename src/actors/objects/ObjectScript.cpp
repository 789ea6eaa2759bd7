// The object and projectile script functions. All but the creating and selecting ones act on the
// object manager's active object.

#include "actors/objects/ObjectScript.h"

#include <cstring>

#include "actors/ai/AIManager.h"
#include "actors/objects/ChillProjectile.h"
#include "actors/objects/ObjectItem.h"
#include "actors/objects/ObjectManager.h"
#include "actors/objects/ObjectStaticAnimation.h"
#include "actors/objects/ProjectileFreeFloater.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/script/ScriptCall.h"
#include "resources/DataLibrary.h"
#include "resources/ImageObject.h"

namespace {

// ---- OBJM_CreateObject ----

struct CreatedKind {
  // The kind text a script passes as argument 2, compared exactly by strcmp.
  const char* name;
  // The argument count that the checked call requires for this kind.
  int count;
  // Handed to the second ScriptCall once the kind is known, so argument errors name this kind.
  const char* invalidLine;
  // None when the object cannot be made (its line logged).
  ObjectBase* (*create)(const ScriptCall& call);
};

// Reads the box from arguments 3 to 8 and the picture's name from 9. A missing picture logs its
// line and makes nothing, so nothing is added.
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

// The pack gets one force from arguments 3 to 5, so the projectile starts moving on its first
// active tick.
ObjectBase* CreateSimpleProjectile(const ScriptCall& call) {
  auto* projectile = new ProjectileFreeFloater();
  projectile->GetPhysicsPack()->ApplyForce(call.Float(3), call.Float(4), call.Float(5));
  return projectile;
}

// Searched by exact name. The loop below has no break, so if two entries shared a name, the later
// one would be chosen.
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

int OBJM_CreateObject(lua_State* state) {
  ScriptCall call(state, "OBJM Create Object");
  // Argument 2 names the kind; with fewer than two arguments there is nothing to dispatch on.
  const char* kindName = call.Count() >= 2 ? call.Text(2) : nullptr;
  if (kindName == nullptr) {
    Log("OBJM Create Object:  Failed, not enough arguments to determine type\n");
    return 0;
  }
  const CreatedKind* kind = nullptr;
  for (const CreatedKind& candidate : kCreatedKinds) {
    if (std::strcmp(candidate.name, kindName) == 0) kind = &candidate;
  }
  if (kind == nullptr) return call.Fail("no type %s found", kindName);
  // A second call object that carries the chosen kind's own invalid-argument line.
  ScriptCall checked(state, "OBJM Create Object", kind->invalidLine);
  const char* name;
  // Only Item reads a text in slot 9. The skipped slots are the box numbers, which CreateItem
  // later reads as integers.
  const bool needsImageName = kind->create == &CreateItem;
  const char* imageName;
  if (!(needsImageName ? checked.Arguments(kind->count, name, kSkipArgument, kSkipArgument,
                                           kSkipArgument, kSkipArgument, kSkipArgument,
                                           kSkipArgument, kSkipArgument, imageName)
                       : checked.Arguments(kind->count, name))) {
    return 0;
  }
  // Checked before create, so an object is never made without a manager to own it.
  ObjectManager* objects = checked.Require(gObjectManager);
  if (objects == nullptr) return 0;
  // A creator that fails returns none and nothing is added; a made object becomes the active one
  // through Add.
  if (ObjectBase* object = kind->create(checked)) objects->Add(name, object);
  return 0;
}

int OBJM_SetActiveObject(lua_State* state) {
  ScriptCall call(state, "OBJM SetActiveObject");
  const char* name;
  ObjectManager* objects = call.Begin(1, gObjectManager, name);
  if (objects == nullptr) return 0;
  // Set even when the name is not found, so a missing name clears the active object and later OBJ
  // calls fail with "Active Object not set".
  objects->SetActiveObject(objects->Find(name));
  if (objects->GetActiveObject() == nullptr) call.Warn("object %s was not found", name);
  return 0;
}

int OBJM_SetActiveObjectByID(lua_State* state) {
  ScriptCall call(state, "OBJM SetActiveObjectByID");
  ObjectManager* objects = call.Begin(1, gObjectManager);
  if (objects == nullptr) return 0;
  // Argument 1 is the ID; FindByID takes the first object in list order that has it, and a miss
  // clears the active object as above.
  const int32_t id = call.Integer(1);
  objects->SetActiveObject(objects->FindByID(id));
  if (objects->GetActiveObject() == nullptr) call.Warn("object ID %i was not found", id);
  return 0;
}

// ---- functions on the active object ----

// Begin for a function on the active object: Begin's checks with the object manager, then the
// active object, then its type, a wrong one logging the function's own whole line. Answers the
// object as the class its type test admits.
template <class Object = ObjectBase, TextSlot... Texts>
Object* BeginActiveObject(ScriptCall& call, bool (*fits)(int32_t type), const char* wrongType,
                          Arity arity, Texts&... texts) {
  // Begin checks the arity and fills the text slots; a none manager ends the call.
  ObjectManager* objects = call.Begin(arity, gObjectManager, texts...);
  if (objects == nullptr) return nullptr;
  ObjectBase* object = objects->GetActiveObject();
  if (object == nullptr) {
    call.Fail("Active Object not set");
    return nullptr;
  }
  // The static_cast below relies on this test, so each caller passes the test that matches its
  // Object class.
  if (!fits(object->GetType())) {
    // The wrong-type line is logged as it stands, not through Fail, and none is returned.
    Log("%s", wrongType);
    return nullptr;
  }
  return static_cast<Object*>(object);
}

// Only the exact static-animation code passes; a plain static base does not.
bool IsStaticAnimation(int32_t type) { return type == ObjectType::kStaticAnimation; }

// Animations are found through the AI manager; with no manager, every name misses.
Animation* FindAnimation(const char* name) {
  return gAIManager != nullptr ? gAIManager->FindAnimation(name) : nullptr;
}

int OBJ_SetCoordinates(lua_State* state) {
  ScriptCall call(state, "Object SetCoordinates");
  if (ObjectBase* object = BeginActiveObject(
          call, &ObjectType::IsObject,
          "Object SetCoordinates:  Failed, Active Object pointer is of the wrong type\n", 3)) {
    // Arguments 1 to 3 become the centre.
    object->SetCoordinates(call.Integer(1), call.Integer(2), call.Integer(3));
  }
  return 0;
}

int OBJ_SetDimensions(lua_State* state) {
  ScriptCall call(state, "Object SetDimensions");
  if (ObjectBase* object = BeginActiveObject(
          call, &ObjectType::IsObject,
          "Object SetDimensions:  Failed, Active Object pointer is of the wrong type\n", 3)) {
    // Arguments 1 to 3 become the width, height and depth.
    object->SetSize(call.Integer(1), call.Integer(2), call.Integer(3));
  }
  return 0;
}

int OBJ_SetKillScript(lua_State* state) {
  ScriptCall call(state, "Object SetKillScript");
  const char* script;
  if (ObjectBase* object = BeginActiveObject(
          call, &ObjectType::IsObject,
          "Object SetKillScript:  Failed, Active Object pointer is of the wrong type\n", 2,
          script)) {
    // Argument 1 is the script name, and argument 2 is an integer passed along with it.
    object->SetKillScript(script, call.Integer(2));
  }
  return 0;
}

int OBJSA_SetAnimationData(lua_State* state) {
  ScriptCall call(state, "ObjectStaticAnimation SetAnimationData");
  const char* animationName;
  auto* object = BeginActiveObject<ObjectStaticAnimation>(
      call, &IsStaticAnimation,
      "ObjectStaticAnimation SetAnimationData:  Failed, Active Object pointer is of the wrong "
      "type\n",
      4, animationName);
  if (object != nullptr) {
    // An unknown animation name passes none: the object is still enabled and counts down its
    // lifetime, but draws nothing until it dies.
    object->SetAnimationData(FindAnimation(animationName), call.Integer(2), call.Integer(3),
                             call.Integer(4));
  }
  return 0;
}

int OBJPB_SetCoordinateData(lua_State* state) {
  ScriptCall call(state, "OBJPB SetCoordinateData");
  if (auto* projectile = BeginActiveObject<ProjectileBase>(
          call, &ObjectType::IsProjectile,
          "OBJPB SetCoordinateData:  Failed, Active Object is not a Projectile\n", 6)) {
    // Arguments 1 to 6 are the centre and then the size; the frame image is made again at the new
    // size.
    projectile->SetCoordinateData(call.Integer(1), call.Integer(2), call.Integer(3),
                                  call.Integer(4), call.Integer(5), call.Integer(6));
  }
  return 0;
}

int OBJPB_SetDisplayData(lua_State* state) {
  ScriptCall call(state, "OBJPB_SetDisplayData");
  const char* animationName;
  const char* spawnFrameName;
  auto* projectile = BeginActiveObject<ProjectileBase>(
      call, &ObjectType::IsProjectile,
      "OBJPB SetDisplayData:  Failed, Active Object is not a Projectile\n", 5, animationName,
      spawnFrameName);
  if (projectile == nullptr) return 0;
  Animation* animation = FindAnimation(animationName);
  ImageObject* spawnFrame =
      gDataLibrary != nullptr ? gDataLibrary->FindByName<ImageObject>(spawnFrameName) : nullptr;
  // Missing pictures only warn: the data is set anyway, and CurrentPicture then yields none at
  // that stage.
  if (animation == nullptr) Log("OBJPB_SetDisplayData:  Warning, Animation not found\n");
  if (spawnFrame == nullptr) Log("OBJPB_SetDisplayData:  Warning, SpawnFrame not found\n");
  // Arguments 3 to 5 are the palette, the spawn delay and the flip; any non-zero flip is stored as
  // 1.
  projectile->SetDisplayData(animation, spawnFrame, call.Integer(3), call.Integer(4),
                             call.Integer(5));
  return 0;
}

int OBJPB_SetDrawingOffset(lua_State* state) {
  ScriptCall call(state, "OBJPB SetDrawingOffset");
  if (auto* projectile = BeginActiveObject<ProjectileBase>(
          call, &ObjectType::IsProjectile,
          "OBJPB SetDrawingOffset:  Failed, Active Object is not a Projectile\n", 2)) {
    // Added to the box's top-left corner when drawing.
    projectile->SetDrawingOffset(call.Integer(1), call.Integer(2));
  }
  return 0;
}

int OBJPB_SetTargetFlags(lua_State* state) {
  ScriptCall call(state, "OBJPB SetTargetFlags");
  if (auto* projectile = BeginActiveObject<ProjectileBase>(
          call, &ObjectType::IsProjectile,
          "OBJPB SetTargetFlags:  Failed, Active Object is not a Projectile\n", 1)) {
    // Only the first non-zero flags take effect; later calls change nothing.
    projectile->SetTargetFlags(call.Integer(1));
  }
  return 0;
}

int OBJPB_SetDamageOutput(lua_State* state) {
  ScriptCall call(state, "OBJPB SetDamageOutput");
  if (auto* projectile = BeginActiveObject<ProjectileBase>(
          call, &ObjectType::IsProjectile,
          "OBJPB SetDamageOutput:  Failed, Active Object is not a Projectile\n", 1)) {
    projectile->SetDamage(call.Integer(1));
  }
  return 0;
}

// The names that scripts call, each bound to the function above with the same name.
constexpr ScriptFunction kObjectFunctions[] = {
    ScriptEntry<OBJM_CreateObject>("OBJM_CreateObject"),
    ScriptEntry<OBJM_SetActiveObject>("OBJM_SetActiveObject"),
    ScriptEntry<OBJM_SetActiveObjectByID>("OBJM_SetActiveObjectByID"),
    ScriptEntry<OBJ_SetCoordinates>("OBJ_SetCoordinates"),
    ScriptEntry<OBJ_SetDimensions>("OBJ_SetDimensions"),
    ScriptEntry<OBJ_SetKillScript>("OBJ_SetKillScript"),
    ScriptEntry<OBJSA_SetAnimationData>("OBJSA_SetAnimationData"),
    ScriptEntry<OBJPB_SetCoordinateData>("OBJPB_SetCoordinateData"),
    ScriptEntry<OBJPB_SetDisplayData>("OBJPB_SetDisplayData"),
    ScriptEntry<OBJPB_SetDrawingOffset>("OBJPB_SetDrawingOffset"),
    ScriptEntry<OBJPB_SetTargetFlags>("OBJPB_SetTargetFlags"),
    ScriptEntry<OBJPB_SetDamageOutput>("OBJPB_SetDamageOutput"),
};

}  // namespace

// Registered under "Objects" by the Lua manager at its own timing.
const ScriptFamily kObjectFamily = {"Objects", ScriptTiming::WithLuaManager, kObjectFunctions};
