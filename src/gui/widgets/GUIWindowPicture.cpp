/*
 * Holds a picture found by name in the data library and a view rectangle into it. Pan shifts the
 * rectangle using saturating subtraction. Draw copies only the part of the picture the view
 * covers, clipped to the picture's bounds.
 */
#include "gui/widgets/GUIWindowPicture.h"

#include <algorithm>

#include "core/Convert.h"
#include "core/Globals.h"
#include "gui/widgets/GUIBaseObject.h"
#include "resources/DataLibrary.h"
#include "resources/ImageObject.h"

bool GUIWindowPicture::Find(const char* name) {
  // A missing data library or name clears the picture rather than keeping the old one.
  picture = gDataLibrary != nullptr && name != nullptr ? gDataLibrary->FindByName<ImageObject>(name)
                                                       : nullptr;
  return picture != nullptr;
}

void GUIWindowPicture::SetRectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
  left = l;
  top = t;
  right = r;
  bottom = b;
}

void GUIWindowPicture::Pan(int32_t dx, int32_t dy) {
  left = SaturatingSubtract(left, dx);
  right = SaturatingSubtract(right, dx);
  top = SaturatingSubtract(top, dy);
  bottom = SaturatingSubtract(bottom, dy);
}

// Clipped here rather than by the road: both roads then show the same pixels when the view leaves
// the picture.
void GUIWindowPicture::Draw(int32_t width, int32_t height) const {
  if (picture == nullptr || picture->GetBitmap() == nullptr) return;
  const int64_t pictureWidth = al_get_bitmap_width(picture->GetBitmap());
  const int64_t pictureHeight = al_get_bitmap_height(picture->GetBitmap());
  const int64_t sx = std::max<int64_t>(left, 0);
  const int64_t sy = std::max<int64_t>(top, 0);
  const int64_t ex = std::min<int64_t>(int64_t{left} + width, pictureWidth);
  const int64_t ey = std::min<int64_t>(int64_t{top} + height, pictureHeight);
  // For example, left -10 and width 50 on a 30-wide picture gives sx 0 and ex 30, so 30 columns
  // are drawn starting at x 10 of the target. A view lying wholly outside the picture returns
  // here.
  if (sx >= ex || sy >= ey) return;
  picture->DrawRegion(static_cast<int32_t>(sx), static_cast<int32_t>(sy),
                      static_cast<int32_t>(ex - sx), static_cast<int32_t>(ey - sy),
                      static_cast<int32_t>(sx - left), static_cast<int32_t>(sy - top), 0);
}
