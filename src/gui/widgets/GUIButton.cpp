/*
 * Runs an image button's press-and-release cycle and draws the image for its current state.
 * OnInput tracks hover on ticks and the press flags on presses and releases. A completed click
 * records the button in the GUI context, then either hands the script name and code to the Lua
 * manager or calls a built-in action found by name in a fixed table. The built-in actions read
 * that recorded button back to reach its parent.
 */
#include "gui/widgets/GUIButton.h"

#include <cstring>

#include "core/Convert.h"
#include "core/Globals.h"
#include "core/script/LuaManager.h"
#include "gui/GUIContext.h"
#include "gui/widgets/GUIScrollBar.h"

namespace {

// The parent of the button that fired last, or null when no button has fired or it has no parent.
GUIBaseObject* FiredButtonParent(const GUIContext& context) {
  GUIBaseObject* button = context.GetLastFiredButton();
  return button != nullptr ? button->GetParent() : nullptr;
}

// Returns false when there is no parent to hide, so the caller can tell nothing happened.
bool HideParent(GUIContext& context) {
  GUIBaseObject* parent = FiredButtonParent(context);
  if (parent != nullptr) parent->Hide();
  return parent != nullptr;
}

bool ShowParent(GUIContext& context) {
  GUIBaseObject* parent = FiredButtonParent(context);
  if (parent != nullptr) parent->Show();
  return parent != nullptr;
}

// Both scroll actions pass a step of +1 or -1 to the scroll bar, with the same context the click
// came from.
bool ScrollIncrement(GUIContext& context) { return GUIScrollBar::StepForButton(context, 1); }
bool ScrollDecrement(GUIContext& context) { return GUIScrollBar::StepForButton(context, -1); }

struct NamedAction {
  const char* name;
  GUIButton::Action action;
};

// FindAction compares names exactly and returns the first match, so a repeated name here would
// never be reached.
constexpr NamedAction kActions[] = {
    {"Button_Hide_Parent", &HideParent},
    {"Button_Show_Parent", &ShowParent},
    {"Button_Scrollbar_Increment", &ScrollIncrement},
    {"Button_Scrollbar_Decrement", &ScrollDecrement},
};

}  // namespace

GUIButton::GUIButton() { typeCode = kTypeCode; }

void GUIButton::SetImages(const char* normal, const char* hovered, const char* held) {
  normalImage = GUIImageEntry("Buttons", normal);
  hoverImage = GUIImageEntry("Buttons", hovered);
  pressedImage = GUIImageEntry("Buttons", held);
}

void GUIButton::SetDisplayData(int32_t value, int32_t flags) {
  displayValue = value;
  drawFlags = flags;
}

// Switching to script mode drops any action, so a click never does both.
void GUIButton::SetScriptData(const char* name, int32_t code) {
  action = nullptr;
  scriptMode = true;
  scriptName = OptionalText(name);
  scriptCode = code;
}

// An unknown or null name leaves the action null: the button still consumes clicks but does
// nothing.
void GUIButton::SetFunction(const char* name) {
  action = FindAction(name);
  scriptMode = false;
  scriptName.reset();
}

GUIButton::Action GUIButton::FindAction(const char* name) {
  if (name == nullptr) return nullptr;
  for (const NamedAction& row : kActions) {
    if (std::strcmp(row.name, name) == 0) return row.action;
  }
  return nullptr;
}

// Both flags are cleared even when only one was set, so a stale press cannot combine with a later
// release.
bool GUIButton::TakeReleased() {
  const bool both = pressed && releasedInside;
  pressed = releasedInside = false;
  return both;
}

bool GUIButton::OnInput(GUIContext& context, int32_t event, int32_t x, int32_t y) {
  // Every event marks the button dirty, even one it ignores, so hover changes show on the next
  // frame.
  SetDirty();
  switch (event) {
    case kTick:
      hover = IsInside(x, y);
      return false;
    case kPress:
      // A press outside sets pressed to false and lets the event pass to what lies behind.
      pressed = IsInside(x, y);
      return pressed;
    case kRelease: {
      releasedInside = IsInside(x, y);
      // A click needs an earlier press inside plus this release inside; releasing after dragging
      // out of the button gives nothing.
      const bool clicked = pressed && releasedInside;
      pressed = releasedInside = false;
      if (!clicked) return false;
      // This must come before the action, because HideParent, ShowParent and the scroll steps find
      // their target through the context's last fired button.
      context.SetLastFiredButton(this);
      // The script may retire this button: nothing of it is touched afterwards.
      if (scriptMode) {
        if (gLuaManager != nullptr && scriptName) {
          gLuaManager->ExecuteScript(scriptName->c_str(), scriptCode);
        }
      } else if (action != nullptr) {
        action(context);
      }
      // A click is consumed even when no script or action runs.
      return true;
    }
    default:
      return false;
  }
}

const ImageObject* GUIButton::Shown() const {
  // Pressed wins over hover: with both set, the pressed image is shown.
  return pressed ? pressedImage : hover ? hoverImage : normalImage;
}

bool GUIButton::DescribeDraw(DrawInputs& inputs) const {
  inputs.Add(Shown());
  // Going through uint32_t first keeps negative flags from sign-extending; -1 becomes 0xFFFFFFFF.
  inputs.Add(static_cast<uint64_t>(static_cast<uint32_t>(drawFlags)));
  return DescribeChildren(inputs);
}

void GUIButton::SkipDraw() {
  SkipChildren();
  dirty = false;
}

void GUIButton::Draw(const GUIContext& context) {
  const ImageObject* image = Shown();
  // A missing image skips only the button's own picture; its children are still rendered.
  if (image != nullptr) image->DrawAt(0, 0, drawFlags);
  RenderChildren(context, Buffer());
  dirty = false;
}

void GUIButton::EndPress() { pressed = releasedInside = false; }
