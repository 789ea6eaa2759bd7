/*
 * Holds an actor's drawing layers and draws them, describes that draw, or picks out a lone
 * picture, all through one walk over the layers. The walk resolves the animation index once from
 * the state tree, then hands it with each enabled, live layer's palette, or the override, to the
 * action. Sharing that walk keeps Draw, DescribeDraw and SinglePicture in agreement about which
 * layers count.
 */
#include "actors/ai/AIDrawingList.h"

#include <algorithm>

#include "actors/ai/AIBasePackage.h"
#include "actors/ai/AIDrawingPackage.h"
#include "actors/ai/AIManager.h"
#include "core/Globals.h"
#include "resources/ImageObject.h"

AIDrawingList::AIDrawingList(const int32_t* timeSource, const int32_t* rowSource)
    : timeSource(timeSource), rowSource(rowSource) {
  typeCode = AIType::kDrawingList;
}

AIDrawingList::~AIDrawingList() {
  DestroyStates(rootStates);
  if (gAIManager != nullptr) gAIManager->Forget(this);
}

void AIDrawingList::AddEntry(const char* name, AIDrawingPackage* package) {
  if (name == nullptr) return;
  // The token lets the walk pass over a layer whose package was destroyed.
  LifetimeToken alive = package != nullptr ? package->GetLifetimeToken() : LifetimeToken();
  entries.push_back({name, package, std::move(alive), 0, true});
}

AIDrawingList::Entry* AIDrawingList::FindEntry(const char* name) {
  if (name == nullptr) return nullptr;
  auto found = std::find_if(entries.begin(), entries.end(),
                            [name](const Entry& entry) { return entry.name == name; });
  return found != entries.end() ? &*found : nullptr;
}

void AIDrawingList::SetEntryPackage(const char* name, AIDrawingPackage* package) {
  if (Entry* entry = FindEntry(name)) {
    entry->package = package;
    // A new package starts a fresh failure record.
    entry->failures = RepeatedFailure();
    entry->alive = package != nullptr ? package->GetLifetimeToken() : LifetimeToken();
  }
}

void AIDrawingList::SetEntryPalette(const char* name, int32_t palette) {
  if (Entry* entry = FindEntry(name)) entry->palette = palette;
}

void AIDrawingList::EnableEntry(const char* name) {
  if (Entry* entry = FindEntry(name)) entry->enabled = true;
}

void AIDrawingList::DisableEntry(const char* name) {
  if (Entry* entry = FindEntry(name)) entry->enabled = false;
}

void AIDrawingList::RemoveEntry(const char* name) {
  // Only the first layer of that name is removed.
  if (Entry* entry = FindEntry(name)) entries.erase(entries.begin() + (entry - entries.data()));
}

int32_t AIDrawingList::ResolveAnimationIndex() const {
  int32_t index = -1;
  rootStates.ForEach([&index](const std::string&, AnimationState* state) {
    // Only the first state to answer something other than -1 counts.
    if (index == -1) index = state->Resolve();
  });
  return index;
}

template <typename Act>
void AIDrawingList::ForEachDrawnLayer(Act act) const {
  if (timeSource == nullptr || rowSource == nullptr) return;
  const int32_t index = ResolveAnimationIndex();
  for (const Entry& entry : entries) {
    if (!entry.enabled) continue;
    // An override other than -1 replaces every layer's palette.
    const int32_t palette = paletteOverride != -1 ? paletteOverride : entry.palette;
    // Packages live to the end of the program; one destroyed through DeletePointer is passed over.
    if (!entry.alive.IsAlive()) continue;
    act(entry, index, palette);
  }
}

void AIDrawingList::Draw(ImageObject* target, int32_t x, int32_t y, int32_t flags) const {
  if (target == nullptr || timeSource == nullptr || rowSource == nullptr) return;
  target->SetAsTarget();
  ForEachDrawnLayer([&](const Entry& entry, int32_t index, int32_t palette) {
    entry.package->DrawToImage(target, index, palette, *timeSource, *rowSource, x, y, flags,
                               entry.failures);
  });
}

void AIDrawingList::DescribeDraw(PictureCache::Inputs& inputs, int32_t x, int32_t y,
                                 int32_t flags) const {
  ForEachDrawnLayer([&](const Entry& entry, int32_t index, int32_t palette) {
    entry.package->DescribeDraw(inputs, index, palette, *timeSource, *rowSource, x, y, flags,
                                entry.failures);
  });
}

const ImageObject* AIDrawingList::SinglePicture() const {
  int32_t layers = 0;
  const Entry* only = nullptr;
  int32_t onlyIndex = 0, onlyPalette = 0;
  ForEachDrawnLayer([&](const Entry& entry, int32_t index, int32_t palette) {
    ++layers;
    only = &entry;
    onlyIndex = index;
    onlyPalette = palette;
  });
  // None or several layers give no single picture.
  if (layers != 1) return nullptr;
  const ImageObject* frame = only->package->FrameAt(onlyIndex, *timeSource, *rowSource);
  if (frame == nullptr || frame->IsPaletted()) return nullptr;
  // Success is recorded and the palette set only after every check passes, so a refusal changes
  // nothing.
  only->failures.Succeeded();
  SetGlobalPaletteNumber(onlyPalette);
  return frame;
}
