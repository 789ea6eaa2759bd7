#include "actors/objects/ObjectManager.h"

#include <algorithm>

#include "actors/objects/ObjectBase.h"
#include "actors/objects/TargetRegistry.h"
#include "core/Globals.h"
#include "core/Graveyard.h"
#include "core/Prefetch.h"

namespace {

// Far enough ahead that an object's lines arrive before its turn, near enough that they are
// still there when it comes. Its pack is asked for later, once the object's line naming it is in.
constexpr size_t kFetchAhead = 8;
constexpr size_t kPackFetchAhead = 4;
// An object's tick reads its first three lines (the box, the flags, a projectile's timers).
constexpr size_t kObjectLeadBytes = 3 * 64;

}  // namespace

ObjectManager::ObjectManager()
    : objectSlot(PropertyOwner::Object, [this](const char*) -> PropertyHolder* { return active; }) {
}

ObjectManager::~ObjectManager() {
  if (gObjectManager == this) gObjectManager = nullptr;
  active = nullptr;
  for (ObjectBase* object : objects.TakeAll()) delete object;
}

void ObjectManager::Add(const char* name, ObjectBase* object) {
  if (name == nullptr || object == nullptr) return;
  objects.Add(name, object);
  active = object;
}

void ObjectManager::Destroy(size_t position) {
  ObjectBase* object = objects.RemoveAt(position);
  if (active == object) active = nullptr;
  // A projectile takes itself out of the target lists as it goes.
  delete object;
}

void ObjectManager::Update() {
  if (gTargetRegistry != nullptr) gTargetRegistry->PurgeIfRequested();
  // Kill scripts run inside this walk; what they bury waits for its end.
  Graveyard::Walk walk;
  // By position: an object is listed once, and searching the list for each of a crowd of dead
  // ones would cost the whole list per death.
  objects.HoldPositions([this] {
    for (size_t i = 0; i < objects.GetSlotCount(); ++i) {
      // Dead objects' places go to new ones, so after a while the list is no longer in memory
      // order: ask for the objects a few steps ahead, and for their packs' speeds.
      const size_t last = objects.GetSlotCount() - 1;
      PrefetchBlock(objects.GetSlot(std::min(i + kFetchAhead, last)), kObjectLeadBytes);
      const ObjectBase* soon = objects.GetSlot(std::min(i + kPackFetchAhead, last));
      PrefetchBlock(soon != nullptr ? soon->GetPhysicsPack() : nullptr, 1);
      ObjectBase* object = objects.GetSlot(i);
      if (object == nullptr) continue;
      if (object->IsDead()) {
        Destroy(i);
      } else {
        object->Update();
      }
    }
  });
}

void ObjectManager::ApplyImpulse(int32_t x, int32_t y, int32_t z, float fx, float fy, float fz) {
  objects.ForEach(
      [&](const std::string&, ObjectBase* object) { object->OnImpulse(x, y, z, fx, fy, fz); });
}

void ObjectManager::Draw(ImageObject* target, Camera* camera) {
  objects.ForEach([&](const std::string&, ObjectBase* object) { object->Draw(target, camera); });
}

ObjectBase* ObjectManager::FindByID(int32_t id) const {
  ObjectBase* found = nullptr;
  objects.ForEach([&](const std::string&, ObjectBase* object) {
    if (found == nullptr && object->GetID() == id) found = object;
  });
  return found;
}

ObjectBase* ObjectManager::Find(const char* name) const {
  return name != nullptr ? objects.Find(name) : nullptr;
}
