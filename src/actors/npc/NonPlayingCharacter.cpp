/*
 * Runs an NPC's per-tick behaviour, its drawing and its named properties. Update asks the subclass
 * whether to act for the current click mode, steps the front package of the AI queue, and runs the
 * default script once the queue is empty. running and runningReleased let a script that clears the
 * queue during a step leave the stepping package alive until the step ends. Draw caches the
 * appearance image and redraws it only when its description changes. Properties are handed out as
 * PropertyRefs tied to the NPC's lifetime token, and state variables live in blocks that only
 * grow, with the first flags kept in a separate array.
 */
#include "actors/npc/NonPlayingCharacter.h"

#include <cstring>
#include <utility>

#include "actors/ActorImage.h"
#include "actors/ai/AIBasePackage.h"
#include "actors/ai/AIDrawingList.h"
#include "actors/ai/AITargetPackage.h"
#include "core/Convert.h"
#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/Graveyard.h"
#include "core/Log.h"
#include "core/Prefetch.h"
#include "core/script/LuaManager.h"
#include "core/script/ScriptVariableStore.h"
#include "world/Camera.h"

namespace {

const char* Shown(const char* text) { return text != nullptr ? text : "(null)"; }

// Runs a script whose path the NPC owns; the script may replace the path or destroy the NPC.
void RunScript(const char* path, int32_t code) {
  if (path == nullptr || gLuaManager == nullptr) return;
  gLuaManager->ExecuteScript(path, code);
}

}  // namespace

NonPlayingCharacter::NonPlayingCharacter()
    : drawingList(std::make_unique<AIDrawingList>(&animTimer, &animDirection)),
      variables(std::make_unique<ScriptVariableStore>()) {}

NonPlayingCharacter::~NonPlayingCharacter() {
  // A released running package is already out of the queue, so ClearAIQueue would miss it. running
  // is cleared first so that ClearAIQueue deletes a still-queued package outright instead of only
  // marking it.
  AIBasePackage* released = runningReleased ? running : nullptr;
  running = nullptr;
  runningReleased = false;
  ClearAIQueue();
  delete released;
  appearance.Destroy();
}

void NonPlayingCharacter::OnHit(ProjectileBase*) {}

bool NonPlayingCharacter::IsActiveFor(int32_t) { return true; }

void NonPlayingCharacter::UpdateAppearance() {}

bool NonPlayingCharacter::DescribeAppearance(PictureCache::Inputs&) { return true; }

const ImageObject* NonPlayingCharacter::PlainAppearance(int32_t&) { return nullptr; }

PropertyRef NonPlayingCharacter::GetSubclassPropertyAddress(const char*) { return PropertyRef(); }

void NonPlayingCharacter::Update() {
  if (!activeFlag) return;
  // The mode is -1 when there is no entity registry.
  const int32_t mode = gEntityManager != nullptr ? gEntityManager->GetClickMode() : -1;
  const Graveyard& graveyard = ProcessGraveyard();
  // Stops for subclasses that decline this mode and for an NPC that was retired before its step.
  if (!IsActiveFor(mode) || graveyard.IsRetired(this)) return;

  bool fired = false;
  // A package reported as fired is treated as already out of the queue: it is not popped and is
  // deleted after its step.
  if (AIBasePackage* package = aiQueue.Advance(1, fired)) {
    running = package;
    runningReleased = fired;
    package->Update();
    // Retired by the step: the destructor finishes the package off after the walk.
    if (graveyard.IsRetired(this)) return;
    // This is read after the step because a script run by the package may have cleared the queue
    // and set runningReleased.
    const bool released = runningReleased;
    running = nullptr;
    runningReleased = false;
    if (package->IsFinished()) {
      // The package is popped only if it is still the front, since the step may have pushed or
      // cleared packages.
      if (!released && aiQueue.Front() == package) aiQueue.PopFront();
      delete package;
    } else if (released) {
      // A package that is released but not finished is no longer queued, so it is deleted here.
      delete package;
    }
  }

  // An empty queue runs the default script on every update, with this NPC made active so the
  // script's NPC functions act on it.
  if (aiQueue.GetCount() == 0 && scriptSlot != nullptr) {
    if (gEntityManager != nullptr) gEntityManager->SetActiveEntity(this);
    RunScript(scriptSlot->c_str(), scriptArgument);
  }
}

void NonPlayingCharacter::PrefetchForUpdate() const { PrefetchBlock(aiQueue.Front(), 2 * 64); }

void NonPlayingCharacter::Draw(ImageObject* target, Camera* camera) {
  if (!activeFlag || camera == nullptr) return;
  // For example, a minX of 100 and an offset of -8 give a drawX of 92; with the camera at x 50,
  // the screen x is 42. These sums saturate instead of wrapping.
  drawX = SaturatingAdd(dimensions.minX, drawOffsetX);
  drawY = SaturatingAdd(dimensions.minY, drawOffsetY);
  const int32_t x = SaturatingAdd(drawX, -int64_t{camera->GetViewX()});
  const int32_t y = SaturatingAdd(drawY, -int64_t{camera->GetViewY()});
  if (redraw && hasAppearance) {
    // Nothing reads the appearance but this drawing, so a look of one plain picture skips it: a
    // crowd would switch the drawing target twice for each NPC.
    int32_t flags = 0;
    if (const ImageObject* picture = PlainAppearance(flags)) {
      // The cache is dropped because this path never updates the appearance image.
      appearanceCache.Forget();
      if (target == nullptr) return;
      target->SetAsTarget();
      DrawThroughBox(*picture, flags, appearance.GetWidth(), appearance.GetHeight(), 0, x, y);
      return;
    }
    // Other looks are drawn again only when they changed.
    PictureCache::Inputs inputs;
    // A subclass that answers false forces a redraw and leaves the cache unchanged.
    const bool known = DescribeAppearance(inputs);
    if (!known || !appearanceCache.IsCurrent(appearance, inputs)) {
      // The image is cleared first so the subclass draws onto a transparent image.
      appearance.ClearToTransparent();
      UpdateAppearance();
      if (known) appearanceCache.Drawn(appearance, std::move(inputs));
    }
  }
  DrawAppearanceAt(target, x, y);
}

void NonPlayingCharacter::RecomputeBounds() {
  ::RecomputeBounds(dimensions);
  // A rectangle 18 wide and 55 tall around the centre, mostly above it: a centre of (100, 200)
  // gives (91, 153) to (109, 208).
  clickRect = {WrapAdd(dimensions.x, -9), WrapAdd(dimensions.y, -47), WrapAdd(dimensions.x, 9),
               WrapAdd(dimensions.y, 8)};
}

PropertyRef NonPlayingCharacter::GetPropertyAddress(const char* name) {
  if (name == nullptr) return PropertyRef();
  // Subclass names win over the shared ones; a dead ref means the subclass has no property of that
  // name.
  PropertyRef own = GetSubclassPropertyAddress(name);
  if (own.IsAlive()) return own;
  const LifetimeToken token = GetLifetimeToken();

  // Names starting with "St|" select a state variable by its name. The first match within the
  // current count wins and comes back as a byte ref to its flag.
  if (std::strncmp(name, "St|", 3) == 0) {
    const char* wanted = name + 3;
    for (int32_t i = 0; i < stateCount; ++i) {
      const char* stateName = StateAt(i).name.Get();
      if (stateName != nullptr && std::strcmp(stateName, wanted) == 0) {
        return PropertyRef::Byte(FlagAt(i), token);
      }
    }
    Log("Pointer Routing:  Failed, no state variable %s found in %s\n", wanted,
        Shown(internalName.Get()));
    return PropertyRef();
  }

  using N = NonPlayingCharacter;
  // The table is built once; each entry makes a ref to this NPC's field, tied to the token.
  static constexpr PropertyField<N> kFields[] = {
      FieldOf<&N::type, PropertyRef::Integer>("Type"),
      {"XCenter", [](N& n, LifetimeToken t) { return PropertyRef::Integer(n.dimensions.x, t); }},
      {"YCenter", [](N& n, LifetimeToken t) { return PropertyRef::Integer(n.dimensions.y, t); }},
      {"ZCenter", [](N& n, LifetimeToken t) { return PropertyRef::Integer(n.dimensions.z, t); }},
      {"XSize", [](N& n, LifetimeToken t) { return PropertyRef::Integer(n.dimensions.w, t); }},
      {"YSize", [](N& n, LifetimeToken t) { return PropertyRef::Integer(n.dimensions.h, t); }},
      {"ZSize", [](N& n, LifetimeToken t) { return PropertyRef::Integer(n.dimensions.d, t); }},
      FieldOf<&N::imageW, PropertyRef::Integer>("ImageW"),
      FieldOf<&N::imageH, PropertyRef::Integer>("ImageH"),
      FieldOf<&N::animTimer, PropertyRef::Integer>("AnimTimer"),
      FieldOf<&N::animDirection, PropertyRef::Integer>("AnimDirection"),
      FieldOf<&N::speed, PropertyRef::Float>("Speed"),
      FieldOf<&N::fastSpeed, PropertyRef::Float>("FastSpeed"),
      FieldOf<&N::uniqueID, PropertyRef::Identifier>("UniqueID"),
      {"InternalName",
       [](N& n, LifetimeToken t) { return PropertyRef::TextSlot(n.internalName.slot, t); }},
      {"DialoguePath",
       [](N& n, LifetimeToken t) { return PropertyRef::TextSlot(n.dialoguePath.slot, t); }},
      {"ScriptPath", [](N& n, LifetimeToken t) { return PropertyRef::TextSlot(n.scriptSlot, t); }},
      {"AIDrawingList",
       [](N& n, LifetimeToken t) {
         return PropertyRef::Object(PropertyRef::kAIDrawingList, n.drawingList.get(), t);
       }},
      {"Appearance",
       [](N& n, LifetimeToken t) {
         return PropertyRef::Object(PropertyRef::kImage, n.GetAppearance(), t);
       }},
      {"VariableList",
       [](N& n, LifetimeToken t) {
         return PropertyRef::Object(PropertyRef::kVariableStore, n.variables.get(), t);
       }},
      ObjectFieldOf<&N::dimensions, PropertyRef::kDimensions>("Dimensions"),
  };
  for (const PropertyField<N>& field : kFields) {
    // The first exact match wins; a miss is logged with the NPC's internal name.
    if (std::strcmp(field.name, name) == 0) return field.address(*this, token);
  }
  Log("Pointer Routing:  Failed, no variable %s found in %s\n", name, Shown(internalName.Get()));
  return PropertyRef();
}

// The object name is ignored; only the property is looked up.
PropertyRef NonPlayingCharacter::GetPropertyAddress(const char*, const char* property) {
  return GetPropertyAddress(property);
}

void NonPlayingCharacter::SetDisplayData(int32_t offsetX, int32_t offsetY, int32_t width,
                                         int32_t height) {
  // hasAppearance follows whether the image could be made; Draw skips the appearance without it.
  hasAppearance = MakeActorImage(appearance, width, height);
  drawOffsetX = offsetX;
  drawOffsetY = offsetY;
  imageW = width;
  imageH = height;
}

void NonPlayingCharacter::AllocateStateVariables(int32_t count) {
  // The count is reset first, so a refused count leaves the NPC with no state variables.
  stateCount = 0;
  if (count <= 0) return;
  if (count > kMaxStateVariables) {
    Log("NPC AllocateStateVariables:  Failed, too many state variables (%i)\n", count);
    return;
  }
  int32_t capacity = 0;
  // Blocks only grow: with blocks of 4 and 2, a count of 10 adds one block of 4, and later smaller
  // counts reuse the existing blocks.
  for (const StateBlock& block : stateBlocks) capacity += block.size;
  if (capacity < count) {
    const int32_t more = count - capacity;
    stateBlocks.push_back({std::make_unique<StateVariable[]>(static_cast<size_t>(more)), more});
  }
  // Only the first count entries are cleared; any later entries lie beyond stateCount.
  for (int32_t i = 0; i < count; ++i) {
    StateAt(i).name.Set(nullptr);
    FlagAt(i) = 0;
  }
  stateCount = count;
}

void NonPlayingCharacter::SetStateVariable(int32_t index, const char* name, int32_t flag) {
  // An index outside the current count is ignored.
  if (index < 0 || index >= stateCount) return;
  StateAt(index).name.Set(name);
  // Any nonzero flag is stored as 1.
  FlagAt(index) = flag != 0 ? 1 : 0;
}

uint8_t& NonPlayingCharacter::FlagAt(int32_t index) {
  // The first kLeadFlags flags live in leadFlags, and the rest live in their own state variable.
  return index < kLeadFlags ? leadFlags[static_cast<size_t>(index)] : StateAt(index).flag;
}

NonPlayingCharacter::StateVariable& NonPlayingCharacter::StateAt(int32_t index) {
  // Walks the blocks, subtracting each size in turn: with blocks of 4 and 6, index 7 lands at
  // entry 3 of the second block.
  for (StateBlock& block : stateBlocks) {
    if (index < block.size) return block.variables[static_cast<size_t>(index)];
    index -= block.size;
  }
  // Callers stay below the count, which the blocks always cover.
  return stateBlocks.back().variables[0];
}

void NonPlayingCharacter::PushAI(const char* name, int32_t duration, AIBasePackage* package,
                                 bool hold) {
  aiQueue.PushTimed(name, duration, hold, package);
}

void NonPlayingCharacter::ClearAIQueue() {
  while (aiQueue.GetCount() > 0) {
    AIBasePackage* package = aiQueue.PopFront();
    // A null entry ends the clear.
    if (package == nullptr) break;
    // The package being stepped is only marked here; Update or the destructor deletes it after the
    // step.
    if (package == running) {
      runningReleased = true;
    } else {
      delete package;
    }
  }
}

bool NonPlayingCharacter::IsInClickRect(int32_t x, int32_t y) const {
  return PointInRect(x, y, clickRect.left, clickRect.top, clickRect.right, clickRect.bottom);
}

void NonPlayingCharacter::DrawAppearanceAt(ImageObject* target, int32_t x, int32_t y) {
  if (target == nullptr) return;
  target->SetAsTarget();
  // The target is set even when there is no appearance to draw.
  if (hasAppearance) appearance.DrawAt(x, y, 0);
}
