/*
 * Lets a press inside the window pan its background picture. A press records the mouse as the
 * anchor and whether it landed in the edge zone. Each tick while pressed pans by the mouse's move
 * since the anchor, then moves the anchor. EndPress clears the edge flag after the window's own
 * release.
 */
#include "gui/widgets/GUIScrollableWindow.h"

#include "core/Convert.h"
#include "core/Log.h"
#include "gui/GUIContext.h"

void GUIScrollableWindow::setBackgroundPic(const char* name) {
  if (!picture.Find(name)) {
    Log("GUIScrollableWindow::setBackgroundPic: rBgPic file %s not found\n", name ? name : "");
    return;
  }
  // Finding the picture re-enables drawing only when all three border images are present;
  // otherwise redraw and dirty stay as they were.
  if (HasAllBorderImages()) {
    redrawEnabled = true;
    dirty = true;
  }
}

bool GUIScrollableWindow::IsInEdgeZone(int32_t x, int32_t y) const {
  const int64_t b = windowBorderWidth;
  // With border b, x must lie strictly between left+b and right-b, and y strictly below top+b. For
  // example, left 0, right 100, b 5 makes x 5 an edge and x 6 inside. The 64-bit b keeps the sums
  // from overflowing.
  if (!(left < x - b && x + b < right && top < y - b)) return true;
  return y + b >= bottom;
}

bool GUIScrollableWindow::OnInput(GUIContext& context, int32_t event, int32_t x, int32_t y) {
  if (locked) return false;
  switch (event) {
    case kPress:
      if (!mouseOver) return false;
      held = pressed = true;
      context.SetDraggedObject(this);
      windowAnchorX = x;
      windowAnchorY = y;
      edgePress = IsInEdgeZone(x, y);
      return true;
    case kRelease:
      EndPress();
      return false;
    case kTick: {
      if (!pressed) return mouseOver;
      if (mouseOver && context.GetDraggedObject() != this) return true;
      // A button let go where no release reached us pans nothing.
      if (!edgePress && context.IsMouseButtonHeld()) {
        Pan(SaturatingSubtract(x, windowAnchorX), SaturatingSubtract(y, windowAnchorY));
      }
      windowAnchorX = x;
      windowAnchorY = y;
      return true;
    }
    default:
      return false;
  }
}

void GUIScrollableWindow::EndPress() {
  GUIWindow::EndPress();
  edgePress = false;
}
