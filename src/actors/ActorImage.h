#pragma once

#include <cstdint>

class ImageObject;

// Gives the image a new owned bitmap of that size, cleared to transparent, in the current render
// mode. A side of 0 or less or beyond 16384, or a bitmap that cannot be made, leaves the image
// without one; answers whether it has one.
bool MakeActorImage(ImageObject& image, int32_t width, int32_t height);

// Draws the picture onto the current target as drawing it (at its offset, with innerFlags) into a
// transparent box of boxWidth x boxHeight and then the box at (x, y) with outerFlags would: the
// part inside the box, mirrored as the flags say (only the two mirroring flags count). The same
// pixels, for a picture that is not paletted, without the box's own bitmap and the two changes of
// drawing target that drawing through it costs.
void DrawThroughBox(const ImageObject& picture, int32_t innerFlags, int32_t boxWidth,
                    int32_t boxHeight, int32_t outerFlags, int32_t x, int32_t y);
