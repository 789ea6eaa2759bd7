/*
 * Handles the resize window's input. A press inside anchors the mouse, and each tick while the
 * button is held applies the movement since the last tick through Drag, which resizes when the
 * base's edge grab is set and pans otherwise. SetBackgroundPic loads the shared picture and logs a
 * miss.
 */
#include "gui/widgets/GUIResizeWindow.h"

#include <algorithm>

#include "core/Convert.h"
#include "core/Log.h"
#include "gui/GUIContext.h"

void GUIResizeWindow::SetBackgroundPic(const char* name) {
  if (!picture.Find(name)) Log("GUIRSW SetDisplay: rBgPic file %s not found\n", name ? name : "");
}

void GUIResizeWindow::Drag(int32_t dx, int32_t dy) {
  if (!grabRight && !grabBottom) {
    Pan(dx, dy);
    return;
  }
  // A bitmap cannot be less than a pixel, and a widget without one would vanish mid-drag.
  const int32_t newWidth = grabRight ? std::max(SaturatingAdd(width, dx), 1) : width;
  const int32_t newHeight = grabBottom ? std::max(SaturatingAdd(height, dy), 1) : height;
  // SetDimensions is called only when a size actually changes.
  if (newWidth != width || newHeight != height) SetDimensions(left, top, newWidth, newHeight);
}

bool GUIResizeWindow::OnInput(GUIContext& context, int32_t event, int32_t x, int32_t y) {
  if (locked) return false;
  switch (event) {
    case kPress:
      if (!IsInside(x, y)) return false;
      pressed = true;
      windowAnchorX = x;
      windowAnchorY = y;
      return true;
    case kRelease:
      pressed = false;
      return false;
    case kTick:
      // Checking the held button stops the drag once it is up, even without a release inside.
      if (pressed && context.IsMouseButtonHeld()) {
        Drag(SaturatingSubtract(x, windowAnchorX), SaturatingSubtract(y, windowAnchorY));
        // The anchor moves every tick, so each Drag gets only the latest movement: the mouse going
        // from 100 to 104 to 109 gives drags of 4 and then 5.
        windowAnchorX = x;
        windowAnchorY = y;
      }
      return false;
    default:
      return false;
  }
}
