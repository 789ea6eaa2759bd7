/*
 * Draws a plain window as a filled background rectangle followed by its children. It keeps the
 * window and its parent dirty whether it draws or skips.
 */
#include "gui/widgets/GUIWindow.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>

GUIWindow::GUIWindow() : backgroundColour(al_map_rgb(0, 0, 0)) {
  typeCode = kTypeCode;
  SetBorderImages(nullptr, nullptr, nullptr);
}

void GUIWindow::SetBackgroundColor(int32_t red, int32_t green, int32_t blue) {
  // Each component is clamped before narrowing to a byte: 300 becomes 255 and -4 becomes 0.
  const auto byte = [](int32_t v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); };
  backgroundColour = al_map_rgb(byte(red), byte(green), byte(blue));
}

void GUIWindow::Draw(const GUIContext& context) {
  al_draw_filled_rectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
                           backgroundColour);
  FinishDraw(context);
}

void GUIWindow::FinishDraw(const GUIContext& context) {
  SetDirty();
  SetParentDirty();
  RenderChildren(context, Buffer());
}

bool GUIWindow::DescribeDraw(DrawInputs& inputs) const {
  inputs.Add(backgroundColour);
  return DescribeChildren(inputs);
}

void GUIWindow::SkipDraw() {
  SetDirty();
  SetParentDirty();
  SkipChildren();
}

// Ends a press by clearing both flags; GUIScrollableWindow calls this first and then clears its
// own edge flag.
void GUIWindow::EndPress() { held = pressed = false; }
