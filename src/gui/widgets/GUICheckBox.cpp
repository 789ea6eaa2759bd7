/*
 * Toggles a two-image check box on each completed click and runs the script tied to the new state.
 * OnInput records presses and, on a release inside after a press, flips the state, marks the box
 * dirty and hands the chosen script and code to the Lua manager. Drawing picks the checked or
 * unchecked image by state.
 */
#include "gui/widgets/GUICheckBox.h"

#include "core/Convert.h"
#include "core/Globals.h"
#include "core/script/LuaManager.h"

GUICheckBox::GUICheckBox()
    : checkedImage(GUIImageEntry("Misc", "CheckBoxChecked")),
      uncheckedImage(GUIImageEntry("Misc", "CheckBoxUnchecked")) {
  typeCode = kTypeCode;
}

void GUICheckBox::SetFiringData(const char* check, int32_t checkScriptCode, const char* uncheck,
                                int32_t uncheckScriptCode) {
  checkScript = OptionalText(check);
  checkCode = checkScriptCode;
  uncheckScript = OptionalText(uncheck);
  uncheckCode = uncheckScriptCode;
}

// The context is unused; scripts run through the global Lua manager.
bool GUICheckBox::OnInput(GUIContext&, int32_t event, int32_t x, int32_t y) {
  if (event == kPress) {
    pressed = IsInside(x, y);
    return pressed;
  }
  // Ticks and other events fall through here unconsumed, as does a release outside or one without
  // an earlier press.
  if (event != kRelease || !IsInside(x, y) || !pressed) return false;
  pressed = false;
  // The state flips before the script is chosen, so a checked box being unchecked runs the uncheck
  // script.
  state = !state;
  SetDirty();
  // The script may retire this box: nothing of it is touched afterwards.
  const std::optional<std::string>& script = state ? checkScript : uncheckScript;
  const int32_t code = state ? checkCode : uncheckCode;
  if (script && gLuaManager != nullptr) gLuaManager->ExecuteScript(script->c_str(), code);
  return true;
}

bool GUICheckBox::DescribeDraw(DrawInputs& inputs) const {
  inputs.Add(state ? checkedImage : uncheckedImage);
  return DescribeChildren(inputs);
}

void GUICheckBox::SkipDraw() { SkipChildren(); }

void GUICheckBox::Draw(const GUIContext& context) {
  // A missing image draws nothing, but children still render.
  if (const ImageObject* image = state ? checkedImage : uncheckedImage) image->DrawAt(0, 0, 0);
  RenderChildren(context, Buffer());
}
