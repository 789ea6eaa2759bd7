#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "world/Chunk.h"
#include "world/ChunkPixels.h"

namespace {

constexpr int32_t kSize = Chunk::kSize;
constexpr uint8_t kUntouched = 0xa5;

// Stored colours (alpha, blue, green, red) that tell each pixel apart, and layers of both signs
// and zero in a pattern that is not aligned to rows or columns.
struct Values {
  std::vector<uint8_t> colours = std::vector<uint8_t>(size_t{Chunk::kPixels} * 4);
  std::vector<int8_t> layers = std::vector<int8_t>(Chunk::kPixels);
  Values() {
    for (int32_t x = 0; x < kSize; ++x) {
      for (int32_t y = 0; y < kSize; ++y) {
        const size_t index = static_cast<size_t>(x) * kSize + static_cast<size_t>(y);
        uint8_t* stored = colours.data() + index * 4;
        stored[0] = static_cast<uint8_t>(1 + (x + y) % 200);  // alpha
        stored[1] = static_cast<uint8_t>(x * 3);              // blue
        stored[2] = static_cast<uint8_t>(y);                  // green
        stored[3] = static_cast<uint8_t>(x);                  // red
        layers[index] = static_cast<int8_t>((x * 7 + y * 3) % 5 - 2);
      }
    }
  }
};

// Rows of pitch bytes, padded or stored bottom-up as an OpenGL lock gives them: every pixel lands
// in its row in red, green, blue, alpha order, transparent black where the other image has it,
// and nothing is written between the rows.
TEST(ChunkPixelsTest, Paint_PutsEachLayerInItsImageWhateverThePitch) {
  const Values values;
  for (const ptrdiff_t pitch : {ptrdiff_t{kSize} * 4, ptrdiff_t{kSize} * 4 + 24,
                                -(ptrdiff_t{kSize} * 4), -(ptrdiff_t{kSize} * 4 + 8)}) {
    for (const bool upper : {false, true}) {
      SCOPED_TRACE(testing::Message() << "pitch " << pitch << (upper ? " upper" : " lower"));
      const ptrdiff_t stride = pitch < 0 ? -pitch : pitch;
      std::vector<uint8_t> buffer(static_cast<size_t>(stride) * kSize, kUntouched);
      uint8_t* region = pitch < 0 ? buffer.data() + stride * (kSize - 1) : buffer.data();
      chunk_pixels::Paint(values.colours.data(), values.layers.data(), upper, region, pitch);

      for (int32_t y = 0; y < kSize; ++y) {
        const uint8_t* row = region + y * pitch;
        for (int32_t x = 0; x < kSize; ++x) {
          const size_t index = static_cast<size_t>(x) * kSize + static_cast<size_t>(y);
          const uint8_t* stored = values.colours.data() + index * 4;
          const bool shown = (values.layers[index] < 0) == upper;
          const std::vector<uint8_t> expected =
              shown ? std::vector<uint8_t>{stored[3], stored[2], stored[1], stored[0]}
                    : std::vector<uint8_t>{0, 0, 0, 0};
          ASSERT_EQ(std::vector<uint8_t>(row + x * 4, row + x * 4 + 4), expected)
              << "pixel " << x << ", " << y;
        }
        for (ptrdiff_t gap = kSize * 4; gap < stride; ++gap) ASSERT_EQ(row[gap], kUntouched);
      }
    }
  }
}

}  // namespace
