#include "actors/ActorImage.h"

#include <algorithm>

#include "core/Convert.h"
#include "core/Globals.h"
#include "resources/ImageObject.h"

namespace {
constexpr int32_t kMaxSide = 16384;

// One axis of DrawThroughBox: the picture's span [at, at + size) inside a box of `box` pixels.
struct Span {
  int64_t source = 0;
  int64_t length = 0;
  int64_t dest = 0;
};
Span ClipToBox(int64_t at, int64_t size, int64_t box, bool innerFlip, bool outerFlip, int64_t x) {
  const int64_t first = std::max<int64_t>(at, 0);
  const int64_t last = std::min<int64_t>(at + size, box);
  if (first >= last) return {};
  Span span;
  span.length = last - first;
  span.source = innerFlip ? size - (last - at) : first - at;
  span.dest = outerFlip ? x + box - last : x + first;
  return span;
}
}  // namespace

bool MakeActorImage(ImageObject& image, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    image.Destroy();
    return false;
  }
  image.Create(width, height, &gOpenGLMode);
  if (image.GetBitmap() == nullptr) return false;
  image.ClearToTransparent();
  return true;
}

void DrawThroughBox(const ImageObject& picture, int32_t innerFlags, int32_t boxWidth,
                    int32_t boxHeight, int32_t outerFlags, int32_t x, int32_t y) {
  const auto flipped = [](int32_t flags, int32_t which) { return (flags & which) != 0; };
  const Span across = ClipToBox(picture.GetOffsetX(), picture.GetWidth(), boxWidth,
                                flipped(innerFlags, ALLEGRO_FLIP_HORIZONTAL),
                                flipped(outerFlags, ALLEGRO_FLIP_HORIZONTAL), x);
  const Span down = ClipToBox(picture.GetOffsetY(), picture.GetHeight(), boxHeight,
                              flipped(innerFlags, ALLEGRO_FLIP_VERTICAL),
                              flipped(outerFlags, ALLEGRO_FLIP_VERTICAL), y);
  if (across.length == 0 || down.length == 0) return;
  // A mirror inside the box and another of the box cancel out.
  const int32_t flags =
      (innerFlags ^ outerFlags) & (ALLEGRO_FLIP_HORIZONTAL | ALLEGRO_FLIP_VERTICAL);
  // The region draw adds the picture's offset to the destination; it is in the spans already.
  picture.DrawRegion(static_cast<int32_t>(across.source), static_cast<int32_t>(down.source),
                     static_cast<int32_t>(across.length), static_cast<int32_t>(down.length),
                     SaturatingAdd(across.dest, -int64_t{picture.GetOffsetX()}),
                     SaturatingAdd(down.dest, -int64_t{picture.GetOffsetY()}), flags);
}
