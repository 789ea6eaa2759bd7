/*
 * Routes a script's property request to the instance that owns it. The owner text picks a row of
 * kOwners, the newest live PropertyOwnerSlot of that owner finds the holder by object name, and
 * the holder answers the property's address. Slots add themselves to a per-owner list when
 * constructed and leave it when destroyed, so routing reaches the most recently made slot that is
 * still alive. Route also records the returned reference's type in the manager.
 */
#include "core/script/PropertyManager.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/Globals.h"
#include "core/Log.h"
#include "core/script/PropertyHolder.h"
#include "core/script/PropertyScript.h"
#include "core/script/ScriptCall.h"

namespace {

// The owners in their enum's order, which is the order the router tries them.
struct OwnerRow {
  PropertyOwner owner;
  const char* name;
  const char* noInstanceLine;  // none: a missing instance routes nothing, silently
};

// Owner texts are matched exactly, case included, with strcmp.
constexpr OwnerRow kOwners[] = {
    {PropertyOwner::Player, "Player", nullptr},
    {PropertyOwner::GUI, "GUI", nullptr},
    {PropertyOwner::AIManager, "AIManager", nullptr},
    {PropertyOwner::ActiveAIDrawingList, "ActiveAIDrawingList",
     "Routing Function:  Failed, no Active Drawing List set\n"},
    {PropertyOwner::NPC, "NPC", "Routing Function:  Failed, no Active NPC set\n"},
    {PropertyOwner::Object, "Object", "Routing Function:  Failed, no Active Object set\n"},
    {PropertyOwner::ChatLog, "ChatLog", nullptr},
    {PropertyOwner::BackgroundManager, "BackgroundManager", nullptr},
};

// Compilation fails unless each row sits at its owner's enum value and every owner has exactly one
// row.
constexpr bool InEnumOrder() {
  for (size_t index = 0; index < std::size(kOwners); ++index) {
    if (static_cast<size_t>(kOwners[index].owner) != index) return false;
  }
  return std::size(kOwners) == kPropertyOwnerCount;
}
static_assert(InEnumOrder(), "one row per owner, in the enum's order");

// The live slots of each owner, oldest first.
std::array<std::vector<const PropertyOwnerSlot*>, kPropertyOwnerCount>& LiveSlots() {
  // A function-local static, so it exists before the first slot registers, even one built during
  // static initialisation.
  static std::array<std::vector<const PropertyOwnerSlot*>, kPropertyOwnerCount> slots;
  return slots;
}

}  // namespace

PropertyOwnerSlot::PropertyOwnerSlot(PropertyOwner owner, Finder finder)
    : owner(owner), finder(std::move(finder)) {
  LiveSlots()[static_cast<size_t>(owner)].push_back(this);
}

PropertyOwnerSlot::~PropertyOwnerSlot() {
  std::vector<const PropertyOwnerSlot*>& live = LiveSlots()[static_cast<size_t>(owner)];
  // Removes this slot wherever it sits, so a slot destroyed out of order leaves the others
  // registered.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const PropertyOwnerSlot* PropertyOwnerSlot::Of(PropertyOwner owner) {
  const std::vector<const PropertyOwnerSlot*>& live = LiveSlots()[static_cast<size_t>(owner)];
  // The newest slot shadows older ones of the same owner until it is destroyed.
  return live.empty() ? nullptr : live.back();
}

PropertyRef RouteProperty(const char* owner, const char* object, const char* property) {
  if (gPropertyManager == nullptr) return PropertyRef();
  return gPropertyManager->Route(owner, object, property);
}

PropertyManager::PropertyManager() { RegisterWithLuaManager(kPropertyFamily); }

PropertyRef PropertyManager::Route(const char* owner, const char* object, const char* property) {
  // Reset first, so a failed route leaves no type behind from the previous one.
  type = PropertyRef::kNone;
  if (owner == nullptr) return PropertyRef();
  for (const OwnerRow& row : kOwners) {
    if (std::strcmp(row.name, owner) != 0) continue;
    const PropertyOwnerSlot* slot = PropertyOwnerSlot::Of(row.owner);
    if (slot == nullptr) return PropertyRef();
    // A none object is looked up as an empty name, and the same text is handed to the holder
    // below.
    PropertyHolder* holder = slot->Find(object != nullptr ? object : "");
    if (holder == nullptr) {
      if (row.noInstanceLine != nullptr) Log("%s", row.noInstanceLine);
      return PropertyRef();
    }
    // The holder lookup, and its log line, still happen when property is none.
    if (property == nullptr) return PropertyRef();
    PropertyRef ref = holder->GetPropertyAddress(object != nullptr ? object : "", property);
    type = ref.GetType();
    return ref;
  }
  // An owner text that matches no row answers an empty reference without logging.
  return PropertyRef();
}
