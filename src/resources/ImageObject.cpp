/*
 * Implements ImageObject over Allegro: owning or borrowing a bitmap, making it the drawing target,
 * clearing, locking, drawing through an ImageRoad and palette-indexed drawing, plus mirrored pixel
 * copies between bitmaps. Every step that changes the target, touches pixels directly or frees a
 * bitmap first flushes what either road holds, so held quads are drawn before their target or
 * source changes. A global counter gives each change a fresh content version. A static pointer
 * remembers the image last made the target, so that a draw through any image can move that
 * target's version on.
 */
#include "resources/ImageObject.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "resources/BitmapLock.h"
#include "resources/GLUtilities.h"
#include "resources/HeldDrawing.h"
#include "resources/ImageContainerFormat.h"
#include "resources/ImageRoad.h"
#include "resources/PaletteSet.h"

namespace {

// Script and file numbers reach the draws unchecked, so sums are taken wide.
float Sum(int32_t a, int32_t b) { return static_cast<float>(int64_t{a} + b); }

// None for a negative size, which Allegro cannot make.
ALLEGRO_BITMAP* NewBitmap(int32_t width, int32_t height) {
  return width >= 0 && height >= 0 ? al_create_bitmap(width, height) : nullptr;
}

// Pre-incremented by Touch, so the first version handed out is 1 and only an image that was never
// touched reads 0.
uint64_t gLastContentVersion = 0;

// Whatever either road holds goes first: what follows changes the target, reads or writes
// pixels directly, or frees a bitmap the held quads may use.
void FlushHeld() {
  GLFlushHeldDrawing();
  FlushAllegroHeldDrawing();
}
void SetTarget(ALLEGRO_BITMAP* bitmap) {
  // Whether Allegro holds is read before anything is flushed, since the branch below depends on
  // it.
  const bool held = al_is_bitmap_drawing_held();
  // Within a hold the draws onto one target stay gathered however often it is named.
  if (held && al_get_target_bitmap() == bitmap) return;
  // The OpenGL road's held quads are drawn whenever the target may change, and always when Allegro
  // is not holding.
  GLFlushHeldDrawing();
  // Allegro's hold gathers for one target only.
  if (held) {
    // Ending the hold draws what was gathered for the old target; the hold starts again on the new
    // one, so an outer hold stays in force.
    al_hold_bitmap_drawing(false);
    al_set_target_bitmap(bitmap);
    al_hold_bitmap_drawing(true);
  } else {
    al_set_target_bitmap(bitmap);
  }
}
void DestroyBitmap(ALLEGRO_BITMAP* bitmap) {
  FlushHeld();
  al_destroy_bitmap(bitmap);
}

// Each draw flushes the OpenGL road's held quads first, so draws taken by the two roads land in
// the order they were made.
class AllegroRoad final : public ImageRoad {
 public:
  void Draw(ALLEGRO_BITMAP* bitmap, float dx, float dy, int flags) const override {
    GLFlushHeldDrawing();
    al_draw_bitmap(bitmap, dx, dy, flags);
  }
  void DrawRegion(ALLEGRO_BITMAP* bitmap, float sx, float sy, float sw, float sh, float dx,
                  float dy, int flags) const override {
    GLFlushHeldDrawing();
    al_draw_bitmap_region(bitmap, sx, sy, sw, sh, dx, dy, flags);
  }
  void DrawScaled(ALLEGRO_BITMAP* bitmap, float sx, float sy, float sw, float sh, float dx,
                  float dy, float dw, float dh, int flags) const override {
    GLFlushHeldDrawing();
    al_draw_scaled_bitmap(bitmap, sx, sy, sw, sh, dx, dy, dw, dh, flags);
  }
  void DrawRotated(ALLEGRO_BITMAP* bitmap, float cx, float cy, float dx, float dy, float angle,
                   int flags) const override {
    GLFlushHeldDrawing();
    al_draw_rotated_bitmap(bitmap, cx, cy, dx, dy, angle, flags);
  }
  void Clear(ALLEGRO_BITMAP* bitmap, ALLEGRO_COLOR colour) const override {
    // Setting the target first and flushing after draws anything already held for this bitmap
    // before the clear, so the clear covers it just as it would without a hold; the bitmap stays
    // the target afterwards.
    SetTarget(bitmap);
    FlushHeld();
    al_clear_to_color(colour);
  }
};

// A colour's components as bits, with both zeros alike, so that equal bits mean equal colours
// (ColorsEqual). None for a colour with a NaN component, which equals no colour.
using ColourBits = std::array<uint32_t, 4>;

std::optional<ColourBits> BitsOf(ALLEGRO_COLOR colour) {
  ColourBits bits;
  const float components[4] = {colour.r, colour.g, colour.b, colour.a};
  for (size_t i = 0; i < 4; ++i) {
    if (std::isnan(components[i])) return std::nullopt;
    // -0.0f equals 0.0f, so both become the bits of +0.0f and hash alike.
    bits[i] = std::bit_cast<uint32_t>(components[i] == 0.0f ? 0.0f : components[i]);
  }
  return bits;
}

struct ColourBitsHash {
  size_t operator()(const ColourBits& bits) const noexcept {
    uint64_t hash = 0;
    // Folds the four words into one 64-bit value, then mixes its high bits down before it is
    // narrowed to size_t.
    for (const uint32_t b : bits) hash = (hash ^ b) * 0x100000001B3ull;
    return static_cast<size_t>(hash ^ hash >> 29);
  }
};

}  // namespace

// Built once on first use; every caller shares the same stateless road.
const ImageRoad& AllegroImageRoad() {
  static const AllegroRoad road;
  return road;
}

// Usable from const methods because contentVersion is mutable.
void ImageObject::Touch() const { contentVersion = ++gLastContentVersion; }

void ImageObject::TouchTarget() {
  // Only while the remembered image's bitmap is still the current target: a target set some other
  // way, such as by the Onto forms or by CopyMirrored, touches nothing.
  if (targetImage != nullptr && targetImage->bitmap != nullptr &&
      targetImage->bitmap == al_get_target_bitmap()) {
    targetImage->Touch();
  }
}

void ImageObject::Create(int32_t newWidth, int32_t newHeight, const bool* mode) {
  // Destroy also leaves palette mode and forgets this image as the target. The size is kept even
  // when the bitmap below cannot be made.
  Destroy();
  Touch();
  wrapped = false;
  offsetX = 0;
  offsetY = 0;
  width = newWidth;
  height = newHeight;
  renderMode = mode;
  defaultFlags = 0;
  bitmap = NewBitmap(newWidth, newHeight);
}

int32_t ImageObject::LargestSide() {
  ALLEGRO_DISPLAY* display = al_get_current_display();
  const int largest =
      display != nullptr ? al_get_display_option(display, ALLEGRO_MAX_BITMAP_SIZE) : 0;
  // Zero or a negative answer from the display means it does not say.
  return largest > 0 ? largest : kLargestImageSide;
}

void ImageObject::Wrap(ALLEGRO_BITMAP* borrowed, const bool* mode) {
  // A null bitmap leaves the image exactly as it was.
  if (borrowed == nullptr) return;
  Destroy();
  Touch();
  wrapped = true;
  offsetX = 0;
  offsetY = 0;
  width = al_get_bitmap_width(borrowed);
  height = al_get_bitmap_height(borrowed);
  renderMode = mode;
  defaultFlags = 0;
  bitmap = borrowed;
}

void ImageObject::Destroy() {
  // Forgetting this image here keeps TouchTarget from reaching a destroyed image.
  if (targetImage == this) targetImage = nullptr;
  // A wrapped bitmap is only forgotten; its owner frees it. A second call finds no bitmap and only
  // touches.
  if (bitmap != nullptr && !wrapped) DestroyBitmap(bitmap);
  bitmap = nullptr;
  ClearPalette();
  Touch();
}

void ImageObject::SetAsTarget() const {
  // With no bitmap, neither the target nor the remembered image changes.
  if (bitmap == nullptr) return;
  SetTarget(bitmap);
  targetImage = this;
  Touch();
}

ALLEGRO_LOCKED_REGION* ImageObject::Lock(int format, int mode) const {
  // Refuses a bitmap that is already locked instead of nesting locks; null also comes back when
  // al_lock_bitmap fails.
  if (bitmap == nullptr || al_is_bitmap_locked(bitmap)) return nullptr;
  FlushHeld();
  // Touched before locking, since the caller may write pixels through the region.
  Touch();
  return al_lock_bitmap(bitmap, format, mode);
}

void ImageObject::Unlock() const {
  if (bitmap != nullptr && al_is_bitmap_locked(bitmap)) al_unlock_bitmap(bitmap);
}

void ImageObject::Recreate(int32_t newWidth, int32_t newHeight) {
  // A wrapped bitmap keeps both its bitmap and its size.
  if (wrapped) return;
  ClearPalette();
  // The old bitmap goes before the new one is made. When making it fails, the image has the new
  // size and no bitmap, and the clear below does nothing.
  if (bitmap != nullptr) DestroyBitmap(bitmap);
  width = newWidth;
  height = newHeight;
  bitmap = NewBitmap(newWidth, newHeight);
  Touch();
  ClearToTransparent();
}

// A bitmap that cannot be made leaves the old one, its size and its palette index in place, so
// nothing is lost.
void ImageObject::Resize(int32_t newWidth, int32_t newHeight) {
  if (wrapped) return;
  ALLEGRO_BITMAP* resized = NewBitmap(newWidth, newHeight);
  if (resized == nullptr) return;
  ClearPalette();
  const ImageRoad& allegro = AllegroImageRoad();
  // Clearing through the Allegro road also makes the new bitmap the target, so the draw below
  // lands on it whatever the render mode.
  allegro.Clear(resized, al_map_rgba(0, 0, 0, 0));
  if (bitmap != nullptr) {
    // Drawn unscaled at 0,0: shrinking crops the right and bottom, and growing leaves the new area
    // transparent.
    allegro.Draw(bitmap, 0.0f, 0.0f, 0);
    // Destroyed only after the draw; DestroyBitmap flushes, so the held copy is drawn before its
    // source is freed.
    DestroyBitmap(bitmap);
  }
  bitmap = resized;
  width = newWidth;
  height = newHeight;
  Touch();
}

void ImageObject::Clear(ALLEGRO_COLOR colour) {
  if (bitmap == nullptr) return;
  // The flush comes first, so draws held for this bitmap happen before the clear.
  FlushHeld();
  Road().Clear(bitmap, colour);
  Touch();
}

void ImageObject::ClearToBlack() { Clear(al_map_rgba(0, 0, 0, 255)); }

void ImageObject::ClearToTransparent() { Clear(al_map_rgba(0, 0, 0, 0)); }

// Components outside 0..255 are held at the nearer end rather than wrapped.
void ImageObject::ClearToColor(int r, int g, int b, int a) {
  // 300 becomes 255 and -5 becomes 0.
  const auto byte = [](int v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); };
  Clear(al_map_rgba(byte(r), byte(g), byte(b), byte(a)));
}

void ImageObject::BuildPaletteIndex(const PaletteSet* set, const int32_t* selector) {
  if (set == nullptr || selector == nullptr || bitmap == nullptr || paletteMode) return;
  // A set whose row 0 is none counts as empty.
  if (set->GetRow(0) == nullptr) return;
  Touch();
  paletteMode = true;
  palette = set;
  paletteSelector = selector;
  // A negative size is taken as 0, so the index is empty and nothing is read.
  const int32_t columns = std::max(width, 0);
  const int32_t rows = std::max(height, 0);
  paletteIndex.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
  // The read-only lock covers the whole bitmap for the al_get_pixel loop below and is released
  // when the method returns.
  const BitmapLock lock(bitmap, 0, 0, columns, rows, ALLEGRO_PIXEL_FORMAT_ANY,
                        ALLEGRO_LOCK_READONLY);
  // Row 0 by colour, each colour to its first position: a long row read against a large image
  // pixel by pixel would take hours.
  std::unordered_map<ColourBits, int32_t, ColourBitsHash> positions;
  const int32_t colours = set->GetColourCount();
  const ALLEGRO_COLOR* first = set->GetRow(0);
  for (int32_t c = 0; c < colours; ++c) {
    // emplace keeps the first position for a repeated colour: with row 0 red, blue, red, red maps
    // to 1. Colours with a NaN component are left out, so no pixel matches them.
    if (const std::optional<ColourBits> bits = BitsOf(first[c])) positions.emplace(*bits, c + 1);
  }
  for (int32_t x = 0; x < columns; ++x) {
    for (int32_t y = 0; y < rows; ++y) {
      const std::optional<ColourBits> bits = BitsOf(al_get_pixel(bitmap, x, y));
      // A pixel with a NaN component, or with no colour of row 0, stays 0 and is never drawn.
      const auto found = bits ? positions.find(*bits) : positions.end();
      if (found != positions.end()) {
        // Column-major: in an image 3 high, pixel (2, 1) is entry 2 * 3 + 1 = 7.
        paletteIndex[static_cast<size_t>(x) * rows + y] = found->second;
      }
    }
  }
}

void ImageObject::ClearPalette() {
  Touch();
  paletteIndex.clear();
  // Clearing alone would keep the allocation; shrinking gives the memory back.
  paletteIndex.shrink_to_fit();
  paletteMode = false;
  palette = nullptr;
}

// Allegro aborts on a draw with no target, which is what destroying the current target leaves
// (an image extracted from a container is the target, and one that cannot be registered is
// destroyed again).
bool ImageObject::CanDraw() const { return bitmap != nullptr && al_get_target_bitmap() != nullptr; }

const ImageRoad& ImageObject::Road() const {
  if (InOpenGLMode() && bitmap != nullptr &&
      (al_get_bitmap_flags(bitmap) & ALLEGRO_MEMORY_BITMAP) == 0) {
    return OpenGLImageRoad();
  }
  return AllegroImageRoad();
}

void ImageObject::DrawAt(int32_t x, int32_t y, int32_t flags) const {
  if (!CanDraw()) return;
  // The target's version moves on before the draw, including a paletted draw.
  TouchTarget();
  if (paletteMode && palette != nullptr) {
    DrawPaletted(x, y);
    return;
  }
  Road().Draw(bitmap, Sum(x, offsetX), Sum(y, offsetY), flags);
}

// Only the indexed pixels are written, so the target is locked read-write over the part the image
// covers: a write-only lock would lose the target's other pixels on video bitmaps.
void ImageObject::DrawPaletted(int32_t x, int32_t y) const {
  ALLEGRO_BITMAP* target = al_get_target_bitmap();
  if (target == nullptr || paletteSelector == nullptr) return;
  const ALLEGRO_COLOR* colours = palette->GetRow(*paletteSelector);
  // A selected row the set does not have falls back to row 0.
  if (colours == nullptr) colours = palette->GetRow(0);

  // In 64 bits, so a script offset near the int32 limits cannot wrap.
  const int64_t left = int64_t{x} + offsetX;
  const int64_t top = int64_t{y} + offsetY;
  const int64_t x0 = std::max<int64_t>(left, 0);
  const int64_t y0 = std::max<int64_t>(top, 0);
  // Clipping to the target: left -3 with width 10 on a target 5 wide gives columns 0 to 5, so 5
  // columns.
  const int64_t x1 = std::min<int64_t>(left + std::max(width, 0), al_get_bitmap_width(target));
  const int64_t y1 = std::min<int64_t>(top + std::max(height, 0), al_get_bitmap_height(target));
  if (x0 >= x1 || y0 >= y1) return;

  // Held draws go first, because the pixels are then written directly under the lock.
  FlushHeld();
  const BitmapLock lock(target, static_cast<int>(x0), static_cast<int>(y0),
                        static_cast<int>(x1 - x0), static_cast<int>(y1 - y0),
                        ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READWRITE);
  for (int64_t tx = x0; tx < x1; ++tx) {
    // The index is laid out by the image's full height, not by the clipped span: with left -3,
    // target column 2 is image column 5, which starts at entry 5 * height.
    const size_t column = static_cast<size_t>(tx - left) * static_cast<size_t>(height);
    for (int64_t ty = y0; ty < y1; ++ty) {
      const int32_t n = paletteIndex[column + static_cast<size_t>(ty - top)];
      if (n > 0) {
        al_put_pixel(static_cast<int>(tx), static_cast<int>(ty), colours[n - 1]);
      }
    }
  }
}

void ImageObject::DrawRegion(int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx, int32_t dy,
                             int32_t flags) const {
  if (!CanDraw()) return;
  TouchTarget();
  // The source rectangle is in bitmap coordinates; the draw offset is added to the destination
  // only.
  Road().DrawRegion(bitmap, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sw),
                    static_cast<float>(sh), Sum(dx, offsetX), Sum(dy, offsetY), flags);
}

void ImageObject::DrawScaled(int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx, int32_t dy,
                             int32_t dw, int32_t dh, int32_t flags) const {
  if (!CanDraw()) return;
  TouchTarget();
  Road().DrawScaled(bitmap, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sw),
                    static_cast<float>(sh), Sum(dx, offsetX), Sum(dy, offsetY),
                    static_cast<float>(dw), static_cast<float>(dh), flags);
}

void ImageObject::DrawRotated(int32_t cx, int32_t cy, int32_t dx, int32_t dy, float angle,
                              int32_t flags) const {
  if (!CanDraw()) return;
  TouchTarget();
  Road().DrawRotated(bitmap, static_cast<float>(cx), static_cast<float>(cy), Sum(dx, offsetX),
                     Sum(dy, offsetY), angle, flags);
}

void ImageObject::DrawOnto(ALLEGRO_BITMAP* target, int32_t x, int32_t y, int32_t flags) const {
  if (target == nullptr) return;
  // In OpenGL mode the given target is not used and the draw goes to the current target.
  if (!InOpenGLMode()) SetTarget(target);
  DrawAt(x, y, flags);
}

void ImageObject::DrawRegionOnto(ALLEGRO_BITMAP* target, int32_t sx, int32_t sy, int32_t sw,
                                 int32_t sh, int32_t dx, int32_t dy, int32_t flags) const {
  // The bitmap is checked here because the Allegro path below does not pass through CanDraw; the
  // target it sets cannot be none.
  if (target == nullptr || bitmap == nullptr) return;
  if (InOpenGLMode()) {
    DrawRegion(sx, sy, sw, sh, dx, dy, flags);
    return;
  }
  SetTarget(target);
  TouchTarget();
  AllegroImageRoad().DrawRegion(bitmap, static_cast<float>(sx), static_cast<float>(sy),
                                static_cast<float>(sw), static_cast<float>(sh),
                                static_cast<float>(dx), static_cast<float>(dy), flags);
}

void ImageObject::DrawScaledOnto(ALLEGRO_BITMAP* target, int32_t sx, int32_t sy, int32_t sw,
                                 int32_t sh, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                                 int32_t flags) const {
  if (target == nullptr || bitmap == nullptr) return;
  if (InOpenGLMode()) {
    DrawScaled(sx, sy, sw, sh, dx, dy, dw, dh, flags);
    return;
  }
  SetTarget(target);
  TouchTarget();
  AllegroImageRoad().DrawScaled(bitmap, static_cast<float>(sx), static_cast<float>(sy),
                                static_cast<float>(sw), static_cast<float>(sh),
                                static_cast<float>(dx), static_cast<float>(dy),
                                static_cast<float>(dw), static_cast<float>(dh), flags);
}

void ImageObject::DrawRotatedOnto(ALLEGRO_BITMAP* target, int32_t cx, int32_t cy, int32_t dx,
                                  int32_t dy, float angle, int32_t flags) const {
  if (target == nullptr || bitmap == nullptr) return;
  if (InOpenGLMode()) {
    DrawRotated(cx, cy, dx, dy, angle, flags);
    return;
  }
  SetTarget(target);
  TouchTarget();
  AllegroImageRoad().DrawRotated(bitmap, static_cast<float>(cx), static_cast<float>(cy),
                                 static_cast<float>(dx), static_cast<float>(dy), angle, flags);
}

bool ColorsEqual(ALLEGRO_COLOR a, ALLEGRO_COLOR b) {
  // -0 equals 0, and a NaN equals nothing, which is the same equality BitsOf encodes.
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

namespace {

// The part [first, last) of 0..length-1 whose source position start + i lies inside the source
// and whose destination (at + i, or at + length - 1 - i when mirrored) lies inside the target.
struct AxisSpan {
  int64_t first = 0;
  int64_t last = 0;
  bool Empty() const { return first >= last; }
};

AxisSpan ClipAxis(int32_t start, int32_t length, int32_t sourceSize, int32_t at, int32_t targetSize,
                  bool mirrored) {
  // With start -2, length 10 and source size 5, the span is [2, 5). Unmirrored at 1 on a target 4
  // wide then gives [2, 3): only i = 2, from source 0 to destination 3.
  AxisSpan span{std::max<int64_t>(0, -int64_t{start}),
                std::min<int64_t>(length, int64_t{sourceSize} - start)};
  if (mirrored) {
    // Mirrored, i lands at at + length - 1 - i, which lies inside 0..targetSize-1 exactly when at
    // + length - targetSize <= i < at + length.
    span.first = std::max<int64_t>(span.first, int64_t{at} + length - targetSize);
    span.last = std::min<int64_t>(span.last, int64_t{at} + length);
  } else {
    span.first = std::max<int64_t>(span.first, -int64_t{at});
    span.last = std::min<int64_t>(span.last, int64_t{targetSize} - at);
  }
  return span;
}

void CopyMirrored(ALLEGRO_BITMAP* src, ALLEGRO_BITMAP* dst, int32_t sx, int32_t sy, int32_t w,
                  int32_t h, int32_t dx, int32_t dy, int32_t mode, bool lock) {
  // Mode bit 0 mirrors x and bit 1 mirrors y; any mode outside 0..3 copies nothing.
  if (src == nullptr || dst == nullptr || mode < 0 || mode > 3) return;
  if (src == dst) {
    // Reading and writing one bitmap would read pixels already overwritten.
    ALLEGRO_BITMAP* copy = al_clone_bitmap(src);
    // When the clone cannot be made, nothing is copied and the target is left unchanged.
    if (copy == nullptr) return;
    CopyMirrored(copy, dst, sx, sy, w, h, dx, dy, mode, lock);
    // DestroyBitmap flushes first, so anything still held that uses the clone is drawn before it
    // is freed.
    DestroyBitmap(copy);
    return;
  }
  const bool mirrorX = (mode & 1) != 0;
  const bool mirrorY = (mode & 2) != 0;
  const AxisSpan is =
      ClipAxis(sx, w, al_get_bitmap_width(src), dx, al_get_bitmap_width(dst), mirrorX);
  const AxisSpan js =
      ClipAxis(sy, h, al_get_bitmap_height(src), dy, al_get_bitmap_height(dst), mirrorY);
  // The destination becomes the target even when nothing is copied, because al_put_pixel writes to
  // the target.
  SetTarget(dst);
  if (is.Empty() || js.Empty()) return;

  // Every pixel of the destination span is written, so a write-only lock of it loses nothing.
  const int64_t dx0 = mirrorX ? int64_t{dx} + w - is.last : int64_t{dx} + is.first;
  const int64_t dy0 = mirrorY ? int64_t{dy} + h - js.last : int64_t{dy} + js.first;
  const int spanW = static_cast<int>(is.last - is.first);
  const int spanH = static_cast<int>(js.last - js.first);
  std::optional<BitmapLock> sourceLock;
  std::optional<BitmapLock> targetLock;
  // The locks cover only the clipped spans and end with the function, target lock first.
  if (lock) {
    sourceLock.emplace(src, static_cast<int>(sx + is.first), static_cast<int>(sy + js.first), spanW,
                       spanH, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    targetLock.emplace(dst, static_cast<int>(dx0), static_cast<int>(dy0), spanW, spanH,
                       ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_WRITEONLY);
  }
  for (int64_t i = is.first; i < is.last; ++i) {
    const int64_t tx = mirrorX ? int64_t{dx} + w - 1 - i : int64_t{dx} + i;
    for (int64_t j = js.first; j < js.last; ++j) {
      const int64_t ty = mirrorY ? int64_t{dy} + h - 1 - j : int64_t{dy} + j;
      al_put_pixel(static_cast<int>(tx), static_cast<int>(ty),
                   al_get_pixel(src, static_cast<int>(sx + i), static_cast<int>(sy + j)));
    }
  }
}

}  // namespace

void CopyBitmapMirrored(ALLEGRO_BITMAP* src, ALLEGRO_BITMAP* dst, int32_t sx, int32_t sy, int32_t w,
                        int32_t h, int32_t mode) {
  // The whole-bitmap form places the copy at 0,0 in the destination.
  CopyMirrored(src, dst, sx, sy, w, h, 0, 0, mode, true);
}

void CopyBitmapRegionMirroredLocked(ALLEGRO_BITMAP* src, ALLEGRO_BITMAP* dst, int32_t sx,
                                    int32_t sy, int32_t w, int32_t h, int32_t dx, int32_t dy,
                                    int32_t mode) {
  CopyMirrored(src, dst, sx, sy, w, h, dx, dy, mode, true);
}

void CopyBitmapRegionMirrored(ALLEGRO_BITMAP* src, ALLEGRO_BITMAP* dst, int32_t sx, int32_t sy,
                              int32_t w, int32_t h, int32_t dx, int32_t dy, int32_t mode) {
  // Locks nothing, so each pixel goes through whatever locks the caller holds.
  CopyMirrored(src, dst, sx, sy, w, h, dx, dy, mode, false);
}
