#pragma once

#include <cstddef>
#include <cstdint>

// The per-pixel work of a chunk's images, in a file of its own so that a build which instruments
// the engine for coverage can still compile this loop optimised: 65,536 pixels an image would
// otherwise dominate every run that reads a chunk.
namespace chunk_pixels {

// Writes one 256 x 256 image into a locked region whose pixel bytes are red, green, blue, alpha.
// Pixel (x, y) takes its colour (stored alpha, blue, green, red at index x * 256 + y) where its
// layer value is negative for the upper image, resp. not negative for the lower one; every other
// pixel becomes transparent black.
void Paint(const uint8_t* colours, const int8_t* layers, bool upper, uint8_t* region,
           ptrdiff_t pitch);

}  // namespace chunk_pixels
