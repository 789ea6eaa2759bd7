#include <gtest/gtest.h>

#include <memory>

#include "gui/GUIContext.h"
#include "support/GUIFixture.h"

namespace {

struct SlotCase {
  const char* name;
  void (GUIContext::*set)(GUIBaseObject*);
  GUIBaseObject* (GUIContext::*get)() const;
};

constexpr SlotCase kSlots[] = {
    {"focused input box", &GUIContext::SetFocusedInputBox, &GUIContext::GetFocusedInputBox},
    {"dragged object", &GUIContext::SetDraggedObject, &GUIContext::GetDraggedObject},
    {"last touched scroll bar", &GUIContext::SetLastTouchedScrollBar,
     &GUIContext::GetLastTouchedScrollBar},
    {"last fired button", &GUIContext::SetLastFiredButton, &GUIContext::GetLastFiredButton},
};

// A destroyed widget is named by no slot, wherever it was; the slots naming living widgets keep
// them, and a slot emptied by hand stays empty.
TEST(GUIContextTest, EverySlotReadsNoneOnceItsWidgetIsDestroyed) {
  TypedRLL<GUIBaseObject> topLevel;
  GUIContext context(topLevel);
  for (const SlotCase& doomedSlot : kSlots) {
    SCOPED_TRACE(doomedSlot.name);
    auto doomed = std::make_unique<RecordingWidget>();
    auto living = std::make_unique<RecordingWidget>();
    for (const SlotCase& slot : kSlots) {
      (context.*slot.set)(&slot == &doomedSlot ? doomed.get() : living.get());
    }
    EXPECT_EQ((context.*doomedSlot.get)(), doomed.get());
    doomed.reset();
    for (const SlotCase& slot : kSlots) {
      EXPECT_EQ((context.*slot.get)(), &slot == &doomedSlot ? nullptr : living.get()) << slot.name;
    }
    (context.*doomedSlot.set)(living.get());
    (context.*doomedSlot.set)(nullptr);
    EXPECT_EQ((context.*doomedSlot.get)(), nullptr);
  }

  // One widget in all four slots leaves all four.
  auto everywhere = std::make_unique<RecordingWidget>();
  for (const SlotCase& slot : kSlots) (context.*slot.set)(everywhere.get());
  everywhere.reset();
  for (const SlotCase& slot : kSlots) EXPECT_EQ((context.*slot.get)(), nullptr) << slot.name;
}

}  // namespace
