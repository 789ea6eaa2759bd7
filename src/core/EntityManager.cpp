/*
 * Every registered entity is kept in one list of all entities and also, by kind, in five named
 * sub-lists. Walks over all entities or over the NPC list drive updating and drawing. Each walk
 * holds a Graveyard::Walk open, so an entity that a visit clears is only buried and is destroyed
 * after the outermost walk. After each walk, ForgetRetired drops the active and dialogue pointers
 * if either names a retired entity.
 */
#include "core/EntityManager.h"

#include "core/Graveyard.h"
#include "core/Log.h"
#include "core/Prefetch.h"
#include "core/RootEntity.h"

namespace {

// An NPC's tick fields lie in its first three lines.
constexpr size_t kEntityLeadBytes = 3 * 64;

}  // namespace

// The slot reads activeEntity each time it is asked, whatever name comes with the request, so
// changing the active entity changes the router's NPC owner too.
EntityManager::EntityManager()
    : npcSlot(PropertyOwner::NPC, [this](const char*) -> PropertyHolder* { return activeEntity; }) {
  // These names are the keys that RegisterPointer and GetEntity look up. The sub-lists are members
  // here, and they are only referenced, never copied.
  subLists.AddTail("AIAnimation", &aiAnimation);
  subLists.AddTail("AIDrawing", &aiDrawing);
  subLists.AddTail("AIFloating", &aiFloating);
  subLists.AddTail("NPC", &npcs);
  subLists.AddTail("Object", &objects);
}

EntityManager::~EntityManager() { Clear(); }

void EntityManager::RegisterPointer(const char* listName, const char* entityName,
                                    RootEntity* entity) {
  if (listName == nullptr || entityName == nullptr || entity == nullptr) return;
  if (EntityList* list = subLists.Find(listName)) {
    list->AddTail(entityName, entity);
  } else {
    Log("EntityManager::RegisterPointer:  Failed, sub list %s not found\n", listName);
  }
  // The entity is added to all even when the sub-list lookup failed, so it is still updated and
  // drawn.
  all.AddTail(entityName, entity);
}

// Unlike the Find functions, this logs a warning when the list name is unknown.
RootEntity* EntityManager::GetEntity(const char* listName, const char* entityName) {
  if (listName == nullptr || entityName == nullptr) return nullptr;
  const EntityList* list = SubList(listName);
  if (list == nullptr) {
    Log("EntityManager::GetEntity(L, N) Warning, could not find list %s\n", listName);
    return nullptr;
  }
  return list->Find(entityName);
}

RootEntity* EntityManager::FindInAll(const char* name) const { return all.Find(name); }
RootEntity* EntityManager::FindAIAnimation(const char* name) const {
  return aiAnimation.Find(name);
}
RootEntity* EntityManager::FindAIDrawing(const char* name) const { return aiDrawing.Find(name); }
RootEntity* EntityManager::FindAIFloating(const char* name) const { return aiFloating.Find(name); }
RootEntity* EntityManager::FindNPC(const char* name) const { return npcs.Find(name); }
RootEntity* EntityManager::FindObject(const char* name) const { return objects.Find(name); }

void EntityManager::RegisterInAll(const char* name, RootEntity* entity) {
  if (name == nullptr || entity == nullptr) return;
  all.AddTail(name, entity);
}

const EntityManager::EntityList* EntityManager::SubList(const char* name) const {
  return subLists.Find(name);
}

template <class Visit>
void EntityManager::Walk(const EntityList& list, Visit&& visit) {
  Graveyard::Walk walk;
  list.ForEach(visit);
  // This runs while the walk guard still lives, so a retired entity has not been destroyed yet
  // when its pointer is compared.
  ForgetRetired();
}

void EntityManager::ForgetRetired() {
  const Graveyard& graveyard = ProcessGraveyard();
  if (graveyard.IsRetired(activeEntity)) activeEntity = nullptr;
  if (graveyard.IsRetired(dialogueNPC)) dialogueNPC = nullptr;
}

void EntityManager::Update() {
  // Update keeps the same guard and the same retired-pointer check as Walk, but it uses the
  // prefetching loop in place of Walk.
  Graveyard::Walk walk;
  // A crowd outgrows the cache: its entities' first lines (an NPC's tick fields) are asked for
  // eight turns ahead, and four turns ahead each asks for what it reaches through them.
  all.ForEachFetching(
      8, [](const RootEntity* entity) { PrefetchBlock(entity, kEntityLeadBytes); }, 4,
      [](const RootEntity* entity) { entity->PrefetchForUpdate(); },
      [](RootEntity* entity) { entity->Update(); });
  ForgetRetired();
}

void EntityManager::Draw(ImageObject* target, Camera* camera) {
  Walk(all, [target, camera](RootEntity* entity) { entity->Draw(target, camera); });
}

void EntityManager::UpdateNPCs() {
  Walk(npcs, [](RootEntity* entity) { entity->Update(); });
  // The mode is reset after the pass, so each press or release reaches the NPCs for one pass only.
  clickMode = -1;
}

void EntityManager::Clear() {
  // The shared pointers are cleared first, so nothing reads them while the entities are going.
  activeEntity = nullptr;
  dialogueNPC = nullptr;
  // Unlinked before any is destroyed, so a destructor or a running update never finds a half-
  // cleared registry; an entity registered twice is destroyed once.
  const std::vector<RootEntity*> entities = all.Values();
  all.Clear();
  subLists.ForEach([](EntityList* list) { list->Clear(); });
  Graveyard& graveyard = ProcessGraveyard();
  // Outside any walk, this guard is the outermost, so the buried entities are destroyed when Clear
  // returns.
  Graveyard::Walk burial(graveyard);
  for (RootEntity* entity : entities) graveyard.Bury(entity);
}
