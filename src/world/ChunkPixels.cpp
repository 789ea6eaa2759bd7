#include "world/ChunkPixels.h"

#include <cstring>

#include "world/Chunk.h"

namespace chunk_pixels {

namespace {

// Reversing the four bytes turns alpha, blue, green, red into red, green, blue, alpha on a machine
// of either byte order, since both the load and the store follow that order.
uint32_t Reversed(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0x0000ff00u) | ((v << 8) & 0x00ff0000u) | (v << 24);
}

}  // namespace

void Paint(const uint8_t* colours, const int8_t* layers, bool upper, uint8_t* region,
           ptrdiff_t pitch) {
  // Column after column as the values lie; the 256 rows a column touches stay in the cache for
  // the columns after it.
  for (int32_t x = 0; x < Chunk::kSize; ++x) {
    const uint8_t* stored = colours + static_cast<ptrdiff_t>(x) * Chunk::kSize * 4;
    const int8_t* layer = layers + static_cast<ptrdiff_t>(x) * Chunk::kSize;
    uint8_t* out = region + static_cast<ptrdiff_t>(x) * 4;
    for (int32_t y = 0; y < Chunk::kSize; ++y) {
      uint32_t colour;
      std::memcpy(&colour, stored + static_cast<ptrdiff_t>(y) * 4, 4);
      const uint32_t keep = (layer[y] < 0) == upper ? 0xffffffffu : 0u;
      const uint32_t pixel = Reversed(colour) & keep;
      std::memcpy(out + y * pitch, &pixel, 4);
    }
  }
}

}  // namespace chunk_pixels
