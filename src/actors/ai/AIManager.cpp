/*
 * Keeps the AI objects that scripts build outside any one actor in named lists, destroys them at
 * its own end, and tracks the active objects and state selection that the AI script functions act
 * on. Objects report their destruction through the Forget overloads, which clear the matching
 * active slot and list entries. RemoveObject moves an entry to a parallel unlinked list instead of
 * freeing it. Floating packages run in Update under a graveyard walk, and ClearFloatingAI buries
 * rather than deletes them. DeletePointer maps a type code to the matching delete.
 */
#include "actors/ai/AIManager.h"

#include <allegro5/allegro.h>

#include <cstring>

#include "actors/ai/AIAutoScriptPackage.h"
#include "actors/ai/AIBasePackage.h"
#include "actors/ai/AIDrawingList.h"
#include "actors/ai/AIDrawingPackage.h"
#include "actors/ai/AIFrameSetter.h"
#include "actors/ai/AIManagerScript.h"
#include "actors/ai/AIValueRouter.h"
#include "actors/ai/AIValueScaleRouter.h"
#include "actors/ai/Animation.h"
#include "actors/ai/AnimationState.h"
#include "core/Globals.h"
#include "core/Graveyard.h"
#include "core/Log.h"
#include "core/script/PropertyManager.h"
#include "core/script/ScriptCall.h"

// Both owner slots ignore the name they are given: one answers with the manager, the other looks
// the active drawing list up afresh at each call.
AIManager::AIManager()
    : managerSlot(PropertyOwner::AIManager,
                  [this](const char*) -> PropertyHolder* { return this; }),
      drawingListSlot(PropertyOwner::ActiveAIDrawingList,
                      [this](const char*) -> PropertyHolder* { return GetActiveDrawingList(); }) {
  // 200 is the code DeletePointer turns back into an AIManager.
  typeCode = 200;
  RegisterWithLuaManager(kAIFamily);
}

AIManager::~AIManager() {
  // Cleared first, so the drawing package destructors below find no manager to call Forget on
  // while these lists are being emptied.
  if (gAIManager == this) gAIManager = nullptr;
  // Each list is emptied by TakeAll before any of its objects is deleted.
  for (Animation* animation : animations.TakeAll()) delete animation;
  for (AIDrawingPackage* package : drawingPackages.TakeAll()) delete package;
  for (AIBasePackage* package : floating.TakeAll()) delete package;
  for (Animation* animation : unlinkedAnimations.TakeAll()) delete animation;
  for (AIDrawingPackage* package : unlinkedDrawingPackages.TakeAll()) delete package;
  for (AIBasePackage* package : unlinkedPackages.TakeAll()) delete package;
}

void AIManager::Update() {
  // Declared first, so what the walk buries is destroyed after the walk has ended.
  Graveyard::Walk walk;
  floating.Walk([](AIBasePackage* package) { package->Update(); });
}

void AIManager::ClearFloatingAI() {
  // Packages are buried, not deleted, so a clear reached from a package's own Update during
  // AIManager::Update leaves the running package alive until that walk ends.
  Graveyard::Walk burial;
  for (AIBasePackage* package : floating.TakeAll()) {
    // The active slot is cleared now, as the package itself is destroyed only when the burial
    // ends.
    if (activePackage == package) activePackage = nullptr;
    ProcessGraveyard().Bury(package);
  }
}

PropertyRef AIManager::GetPropertyAddress(const char* object, const char* property) {
  // Under Base, the property is an object's name and the answer is a reference to the object
  // itself, carrying its lifetime token.
  if (std::strcmp(object, "Base") == 0) {
    if (AIBasePackage* package = floating.Find(property)) {
      return PropertyRef::Object(PropertyRef::kFloatingAIPackage, package,
                                 package->GetLifetimeToken());
    }
    if (Animation* animation = animations.Find(property)) {
      return PropertyRef::Object(PropertyRef::kAnimation, animation, animation->GetLifetimeToken());
    }
    if (AIDrawingPackage* package = drawingPackages.Find(property)) {
      return PropertyRef::Object(PropertyRef::kAIDrawingPackage, package,
                                 package->GetLifetimeToken());
    }
    Log("AIManager GetPropertyAddress:  Failed, no property %s in Base\n", property);
    return PropertyRef();
  }
  if (AIBasePackage* package = floating.Find(object)) {
    return package->GetPropertyAddress(object, property);
  }
  if (drawingPackages.Find(object) != nullptr) return PropertyRef();
  Log("AIManager GetPropertyAddress:  Failed, no object %s in Manager's Lists\n", object);
  return PropertyRef();
}

AIBasePackage* AIManager::FindFloatingPackage(const char* name) const {
  // A null name answers none without searching.
  return name != nullptr ? floating.Find(name) : nullptr;
}

AIDrawingPackage* AIManager::FindDrawingPackage(const char* name) const {
  return name != nullptr ? drawingPackages.Find(name) : nullptr;
}

Animation* AIManager::FindAnimation(const char* name) const {
  return name != nullptr ? animations.Find(name) : nullptr;
}

void AIManager::AddFloatingPackage(const char* name, AIBasePackage* package) {
  if (name != nullptr) floating.Add(name, package);
}

void AIManager::AddAnimation(const char* name, Animation* animation) {
  if (name != nullptr) animations.Add(name, animation);
}

void AIManager::AddDrawingPackage(const char* name, AIDrawingPackage* package) {
  if (name != nullptr) drawingPackages.Add(name, package);
}

// Exact, case-sensitive match against the three script list names; kind is written only on a
// match.
bool ListKindFromName(const char* name, AIManager::ListKind& kind) {
  if (name == nullptr) return false;
  static constexpr struct {
    const char* name;
    AIManager::ListKind kind;
  } kLists[] = {
      {"FloatingAIPackageList", AIManager::ListKind::Floating},
      {"AnimationsList", AIManager::ListKind::Animations},
      {"AIDrawingPackageList", AIManager::ListKind::DrawingPackages},
  };
  for (const auto& list : kLists) {
    if (std::strcmp(list.name, name) == 0) {
      kind = list.kind;
      return true;
    }
  }
  return false;
}

void AIManager::RemoveObject(const char* listName, const char* name) {
  ListKind kind;
  // kind is read only after ListKindFromName returned true, which wrote it.
  if (name == nullptr || !ListKindFromName(listName, kind)) return;
  switch (kind) {
    case ListKind::Floating:
      // The entry moves to the unlinked list rather than being freed, as layers and slots may
      // still point at it; the manager deletes it at its end.
      unlinkedPackages.Add(name, floating.Remove(name));
      break;
    case ListKind::Animations:
      unlinkedAnimations.Add(name, animations.Remove(name));
      break;
    case ListKind::DrawingPackages:
      unlinkedDrawingPackages.Add(name, drawingPackages.Remove(name));
      break;
  }
}

void AIManager::SetActiveDrawingList(const PropertyRef& list) {
  activeDrawingList = list.GetType() == PropertyRef::kAIDrawingList ? list : PropertyRef();
}

bool AIManager::SelectBaseState() {
  AIDrawingList* list = GetActiveDrawingList();
  if (list == nullptr) return false;
  activeState = nullptr;
  currentStateList = &list->GetRootStateList();
  // The routed reference is copied into selectionOwner, so the getters drop the selection once
  // this list's owner is gone.
  selectionOwner = activeDrawingList;
  return true;
}

void AIManager::SelectState(AnimationState* state) {
  // selectionOwner is kept from the last SelectBaseState; a null state clears the current list
  // too.
  activeState = state;
  currentStateList = state != nullptr ? &state->GetChildList() : nullptr;
}

void AIManager::Forget(const AIBasePackage* package) {
  if (activePackage == package) activePackage = nullptr;
  // Both lists are searched, as RemoveObject may have moved the package to the unlinked one.
  floating.RemovePointer(package);
  unlinkedPackages.RemovePointer(package);
}

void AIManager::Forget(const AIDrawingList* list) {
  if (GetActiveDrawingList() == list) activeDrawingList = PropertyRef();
  // Its states have gone first, each clearing the selection that pointed into it; the root list
  // is left.
  if (currentStateList == &list->GetRootStateList()) {
    activeState = nullptr;
    currentStateList = nullptr;
  }
}

void AIManager::Forget(const AnimationState* state) {
  if (activeState == state) activeState = nullptr;
  if (currentStateList == &state->GetChildList()) {
    currentStateList = nullptr;
  }
}

void AIManager::Forget(const Animation* animation) {
  if (activeAnimation == animation) activeAnimation = nullptr;
  animations.RemovePointer(animation);
  unlinkedAnimations.RemovePointer(animation);
}

void AIManager::Forget(const AIDrawingPackage* package) {
  if (activeDrawingPackage == package) activeDrawingPackage = nullptr;
  drawingPackages.RemovePointer(package);
  unlinkedDrawingPackages.RemovePointer(package);
}

// A null object returns at once; type codes are matched exactly, with the package range left to
// IsPackage.
void DeletePointer(void* object, int32_t typeCode) {
  if (object == nullptr) return;
  switch (typeCode) {
    case 10:
      al_destroy_bitmap(static_cast<ALLEGRO_BITMAP*>(object));
      return;
    case 200:
      delete static_cast<AIManager*>(object);
      return;
    case AIType::kDrawingList:
      delete static_cast<AIDrawingList*>(object);
      return;
    case AIType::kDrawingPackage:
      delete static_cast<AIDrawingPackage*>(object);
      return;
    case AIType::kAnimation:
      delete static_cast<Animation*>(object);
      return;
    case AIType::kAnimationState:
      delete static_cast<AnimationState*>(object);
      return;
    default:
      if (AIType::IsPackage(typeCode)) {
        // Every package class is destroyed through the base's virtual destructor.
        delete static_cast<AIBasePackage*>(object);
        return;
      }
      Log("DeletePointer:  Failed, could not find a pointer of type %i\n", typeCode);
  }
}
