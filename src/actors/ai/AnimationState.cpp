/*
 * Builds and evaluates trees of animation states. Each state watches one numeric property, and the
 * state deletes its named child list along with itself. Resolve walks the tree depth first, takes
 * the first child that applies, and otherwise falls back to the state's own animation index.
 * Destroying a state also deletes its subtree and removes it from the AI manager.
 */
#include "actors/ai/AnimationState.h"

#include <cstring>
#include <optional>

#include "actors/ai/AIBasePackage.h"
#include "actors/ai/AIManager.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/script/PropertyManager.h"

namespace {

// The first byte of a numeric property: a flag is one byte, wider numbers are compared by their
// first byte alone.
std::optional<uint8_t> FirstByte(const PropertyRef& ref) {
  const void* address = nullptr;
  // When a property answers to more than one kind, the last of byte, integer, float and double
  // wins.
  if (uint8_t* flag = ref.AsByte()) address = flag;
  if (int32_t* integer = ref.AsInteger()) address = integer;
  if (float* single = ref.AsFloat()) address = single;
  if (double* precise = ref.AsDouble()) address = precise;
  if (address == nullptr) return std::nullopt;
  uint8_t byte;
  std::memcpy(&byte, address, 1);
  return byte;
}

}  // namespace

void DestroyStates(AnimationStateList& list) {
  for (AnimationState* state : list.TakeAll()) delete state;
}

AnimationState::AnimationState(int32_t animationIndex, const char* owner, const char* object,
                               const char* property, uint8_t value)
    : AnimationState(animationIndex, RouteProperty(owner, object, property), value) {}

AnimationState::AnimationState(int32_t animationIndex, PropertyRef routed, uint8_t value)
    : animationIndex(animationIndex), watch(std::move(routed)), value(value) {
  typeCode = AIType::kAnimationState;
  // A watch with no numeric kind is dropped, so Resolve later sees no byte and answers -1.
  if (!FirstByte(watch)) {
    watch = PropertyRef();
    Log("Animation State Constructor:  Warning, Watch Pointer was found to be NULL\n");
  }
}

AnimationState::~AnimationState() {
  DestroyStates(children);
  if (gAIManager != nullptr) gAIManager->Forget(this);
}

int32_t AnimationState::Resolve() const {
  const std::optional<uint8_t> watched = FirstByte(watch);
  if (!watched || *watched == value) return -1;
  int32_t answer = -1;
  // Once one child answers, the later children are not resolved at all.
  children.ForEach([&answer](const std::string&, AnimationState* child) {
    if (answer == -1) answer = child->Resolve();
  });
  return answer != -1 ? answer : animationIndex;
}
