/*
 * Holds animation slots that each keep their animation's lifetime token, so a destroyed animation
 * reads as none, and turns an index, time and row into a frame. FindFrame is the one lookup:
 * DrawToImage draws its result and throttles failure lines through the caller's RepeatedFailure,
 * FrameAt returns it, and DescribeDraw records the same outcome as picture-cache inputs. The
 * destructor takes the package out of the AI manager.
 */
#include "actors/ai/AIDrawingPackage.h"

#include "actors/ai/AIBasePackage.h"
#include "actors/ai/AIManager.h"
#include "actors/ai/Animation.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "resources/ImageObject.h"

AIDrawingPackage::AIDrawingPackage() { typeCode = AIType::kDrawingPackage; }

AIDrawingPackage::~AIDrawingPackage() {
  if (gAIManager != nullptr) gAIManager->Forget(this);
}

bool AIDrawingPackage::AllocateSpace(int32_t count) {
  if (count > kMaxSlots) return false;
  // Every old slot is dropped; a negative count gives an empty array, the same as zero.
  slots.assign(count > 0 ? static_cast<size_t>(count) : 0, Slot{});
  return true;
}

void AIDrawingPackage::SetAnimation(int32_t index, const char* name) {
  if (index < 0 || index >= GetCount()) return;
  Animation* animation =
      gAIManager != nullptr && name != nullptr ? gAIManager->FindAnimation(name) : nullptr;
  // The token is taken now, so GetAnimation reads the slot as empty once that animation is
  // destroyed.
  slots[static_cast<size_t>(index)] =
      animation != nullptr ? Slot{animation, animation->GetLifetimeToken()} : Slot{};
}

Animation* AIDrawingPackage::GetAnimation(int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  const Slot& slot = slots[static_cast<size_t>(index)];
  return slot.alive.IsAlive() ? slot.animation : nullptr;
}

namespace {
// Causes of a failed draw beside the index's own (twice the index, plus one for an empty slot).
constexpr int64_t kNoFrame = INT64_MAX;
}  // namespace

AIDrawingPackage::FrameLookup AIDrawingPackage::FindFrame(int32_t index, int32_t time,
                                                          int32_t row) const {
  // Each failure gets its own cause: index 3 out of range gives 6, an empty slot 3 gives 7, and a
  // missing frame gives kNoFrame; a found frame gives 0.
  const int64_t indexCause = int64_t{index} * 2;
  if (index < 0 || index >= GetCount()) return {nullptr, indexCause};
  const Animation* animation = GetAnimation(index);
  if (animation == nullptr) return {nullptr, indexCause + 1};
  const ImageObject* frame = animation->GetFrameByTime(row, time);
  return {frame, frame != nullptr ? 0 : kNoFrame};
}

void AIDrawingPackage::DrawToImage(ImageObject* target, int32_t index, int32_t palette,
                                   int32_t time, int32_t row, int32_t x, int32_t y, int32_t flags,
                                   RepeatedFailure& failures) const {
  const FrameLookup found = FindFrame(index, time, row);
  if (found.frame == nullptr) {
    if (!failures.Fails(found.cause)) return;
    if (found.cause == kNoFrame) {
      Log("AIDP_DrawToImage:  Failed, GetFrameByTime returned NULL\n");
    } else if (found.cause == int64_t{index} * 2) {
      Log("AIDP_DrawToImage:  Failed, %i Animation is out of range\n", index);
    } else {
      Log("AIDP_DrawToImage:  Failed, Animation %i is not valid\n", index);
    }
    return;
  }
  // Resets the record, so the next failure is logged even if it repeats an earlier one.
  failures.Succeeded();
  SetGlobalPaletteNumber(palette);
  // The palette is set before the target check, so a null target still changes the global palette
  // number.
  if (target == nullptr) return;
  target->SetAsTarget();
  found.frame->DrawAt(x, y, flags);
}

void AIDrawingPackage::DescribeDraw(PictureCache::Inputs& inputs, int32_t index, int32_t palette,
                                    int32_t time, int32_t row, int32_t x, int32_t y, int32_t flags,
                                    const RepeatedFailure& failures) const {
  const FrameLookup found = FindFrame(index, time, row);
  // A failure draws nothing, but whether its line is due depends on the record.
  const std::optional<int64_t> logged = failures.Last();
  // The log record joins the inputs, so two descriptions differ whenever the matching draws would
  // log differently.
  inputs.Add(uint64_t{found.frame != nullptr});
  inputs.Add(static_cast<uint64_t>(found.cause));
  inputs.Add(uint64_t{logged.has_value()});
  inputs.Add(static_cast<uint64_t>(logged.value_or(0)));
  if (found.frame == nullptr) return;
  SetGlobalPaletteNumber(palette);
  inputs.Add(found.frame);
  inputs.Add(x);
  inputs.Add(y);
  inputs.Add(flags);
}
