/*
 * A scroll bar whose value stays clamped to a range. The value moves by dragging the box, by the
 * two arrow buttons, or directly. SetScrollData lays out the bar and creates its arrows once,
 * giving them the function names "Button_Scrollbar_Decrement" and "Button_Scrollbar_Increment".
 * StepForButton finds the bar a fired button belongs to. OnInput starts a drag on a press and, on
 * held ticks, moves the value by the mouse's travel since that press; Draw tiles the track and
 * places the box.
 */
#include "gui/widgets/GUIScrollBar.h"

#include <algorithm>
#include <cstring>

#include "core/Convert.h"
#include "gui/GUIContext.h"
#include "gui/widgets/GUIButton.h"

namespace {

// The type code is checked before the cast, so a parent of another kind gives null.
GUIScrollBar* AsBar(GUIBaseObject* object) {
  return object != nullptr && object->GetType() == GUIScrollBar::kTypeCode
             ? static_cast<GUIScrollBar*>(object)
             : nullptr;
}

}  // namespace

bool GUIScrollBar::StepForButton(GUIContext& context, int32_t direction) {
  GUIBaseObject* button = context.GetLastFiredButton();
  // An arrow's parent is the bar that created it.
  GUIScrollBar* bar = AsBar(button != nullptr ? button->GetParent() : nullptr);
  if (bar == nullptr) bar = AsBar(context.GetLastTouchedScrollBar());
  if (bar == nullptr) return false;
  if (direction > 0) {
    bar->Increment();
  } else {
    bar->Decrement();
  }
  return true;
}

GUIScrollBar::GUIScrollBar()
    : trackImage(GUIImageEntry("Misc", "ScrollBarBlank")),
      boxImage(GUIImageEntry("Misc", "ScrollBarBox")) {
  typeCode = kTypeCode;
}

GUIButton* GUIScrollBar::Arrow(GUIButton*& slot, const char* name) {
  // The arrow is created only once; a later set-up reuses and moves it.
  if (slot == nullptr) {
    slot = new GUIButton();
    slot->SetName(name);
    slot->SetParent(this);
    children.AddTail(name, slot);
  }
  return slot;
}

void GUIScrollBar::SetScrollData(int32_t x, int32_t y, int32_t w, int32_t h, bool isVertical) {
  vertical = isVertical ? 1 : 0;
  const int32_t length = isVertical ? h : w;
  SetDimensions(x, y, isVertical ? 8 : w, isVertical ? h : 8);
  lowest = 0;
  // The 24 pixels are two 8-pixel arrows and the 8-pixel box: length 100 lets the box offset run 0
  // to 76, drawn at 8 to 84, so it ends at 92 where the add arrow starts.
  highest = SaturatingSubtract(length, 24);
  const int32_t end = SaturatingSubtract(length, 8);
  GUIButton* sub = Arrow(subButton, "SubClickButton");
  GUIButton* add = Arrow(addButton, "AddClickButton");
  sub->SetDimensions(0, 0, 8, 8);
  if (isVertical) {
    add->SetDimensions(0, end, 8, 8);
    sub->SetDisplayData(0, 0);
    add->SetDisplayData(0, 1);
  } else {
    add->SetDimensions(end, 0, 8, 8);
    sub->SetDisplayData(0, 1);
    add->SetDisplayData(0, 0);
  }
  for (GUIButton* arrow : {sub, add}) {
    if (isVertical) {
      arrow->SetImages("ButtonArroSB0", "ButtonArroSB1", "ButtonArroSB2");
    } else {
      arrow->SetImages("ButtonArroSBF0", "ButtonArroSBF1", "ButtonArroSBF2");
    }
  }
  sub->SetFunction("Button_Scrollbar_Decrement");
  add->SetFunction("Button_Scrollbar_Increment");
}

void GUIScrollBar::SetRange(int32_t low, int32_t high) {
  lowest = low;
  highest = high;
}

void GUIScrollBar::SetStep(int32_t newStep) {
  // Zero and negative steps are ignored, so GetPosition never divides by 0.
  if (newStep > 0) step = newStep;
}

int32_t GUIScrollBar::Clamped(int32_t candidate) const {
  // Clamping to the highest comes last: with lowest 10 and highest 5, every candidate gives 5.
  return std::min(std::max(candidate, lowest), highest);
}

// Unlike MoveTo, this marks nothing dirty.
void GUIScrollBar::SetValue(int32_t newValue) { value = Clamped(newValue); }

void GUIScrollBar::MoveTo(int32_t candidate) {
  value = Clamped(candidate);
  SetDirty();
  // The parent is marked too, so a list holding the bar sees the new position.
  SetParentDirty();
}

// The sums saturate, so a step at the range's edge clamps instead of overflowing.
void GUIScrollBar::Increment() { MoveTo(SaturatingAdd(value, step)); }
void GUIScrollBar::Decrement() { MoveTo(SaturatingSubtract(value, step)); }

PropertyRef GUIScrollBar::GetPropertyAddress(const char*, const char* property) {
  static constexpr PropertyField<GUIScrollBar> kFields[] = {
      FieldOf<&GUIScrollBar::vertical, PropertyRef::Byte>("isVertical"),
      FieldOf<&GUIScrollBar::lowest, PropertyRef::Integer>("mLowestValue"),
      FieldOf<&GUIScrollBar::highest, PropertyRef::Integer>("mHighestValue"),
      FieldOf<&GUIScrollBar::value, PropertyRef::Integer>("mBoxCurrentValue"),
  };
  return AnswerFromFields(kFields, *this, property, GetLifetimeToken());
}

bool GUIScrollBar::OnInput(GUIContext& context, int32_t event, int32_t x, int32_t y) {
  // Ticks reach every shown widget, so the box follows the mouse even outside the bar; only while
  // the button is held, so a drag can never outlive its release.
  if (event == kTick && pressed && context.GetDraggedObject() == this &&
      context.IsMouseButtonHeld()) {
    // The travel is measured from the press, not the last tick: a press at y 50 with value 20 and
    // the mouse now at 65 gives 35, then clamped.
    const int32_t moved = vertical ? SaturatingSubtract(y, pressY) : SaturatingSubtract(x, pressX);
    MoveTo(SaturatingAdd(valueAtPress, moved));
  }
  if (!IsInside(x, y)) {
    // A release outside ends the press without consuming the event.
    if (event == kRelease) pressed = false;
    return false;
  }
  SetDirty();
  if (event == kPress) {
    pressed = true;
    pressX = x;
    pressY = y;
    valueAtPress = value;
    // Registering as the dragged object lets ticks outside the bar keep moving the box.
    context.SetDraggedObject(this);
    context.SetLastTouchedScrollBar(this);
    return true;
  }
  if (event == kRelease && pressed) {
    pressed = false;
    context.SetDraggedObject(nullptr);
    context.SetLastTouchedScrollBar(nullptr);
    return true;
  }
  return false;
}

bool GUIScrollBar::DescribeDraw(DrawInputs& inputs) const {
  inputs.Add(uint64_t{vertical});
  inputs.Add(trackImage);
  inputs.Add(boxImage);
  inputs.Add(static_cast<uint64_t>(static_cast<uint32_t>(value)));
  return DescribeChildren(inputs);
}

void GUIScrollBar::SkipDraw() { SkipChildren(); }

void GUIScrollBar::Draw(const GUIContext& context) {
  // With height 100 the track tiles are drawn at 8, 16 and so on up to 88, stopping before the add
  // arrow at 92.
  const int64_t end = int64_t{vertical ? height : width} - 8;
  if (trackImage != nullptr) {
    for (int32_t p = 8; p < end; p += 8) {
      if (vertical) {
        trackImage->DrawAt(0, p, 0);
      } else {
        trackImage->DrawAt(p, 0, 0);
      }
    }
  }
  if (boxImage != nullptr) {
    // The box is drawn after the first arrow, 8 pixels in plus the value.
    const int32_t at = SaturatingAdd(value, 8);
    if (vertical) {
      boxImage->DrawAt(0, at, 0);
    } else {
      boxImage->DrawAt(at, 0, 0);
    }
  }
  RenderChildren(context, Buffer());
}
