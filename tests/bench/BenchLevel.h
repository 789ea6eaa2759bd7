#pragma once

// What the benchmarks of chunked levels share: a painter of chunk records.

#include <cstdint>

#include "LevelWriter.h"

// Painted ground with walls and a layer above, a little noise so that it compresses as art does.
inline void PaintBenchChunk(int32_t column, int32_t row, chunk_level::ChunkRecord& record) {
  uint32_t seed = static_cast<uint32_t>(column * 7919 + row);
  for (int32_t x = 0; x < chunk_level::kChunkSize; ++x) {
    for (int32_t y = 0; y < chunk_level::kChunkSize; ++y) {
      seed = seed * 1664525u + 1013904223u;
      const bool wall = (x / 32 + y / 32 + column + row) % 5 == 0;
      record.Set(x, y,
                 {static_cast<uint8_t>(x + (seed >> 29)), static_cast<uint8_t>(y),
                  static_cast<uint8_t>(wall ? 200 : 60), 255, static_cast<int16_t>(wall ? 1 : 0),
                  static_cast<int8_t>(y % 64 < 8 ? -1 : 0)});
    }
  }
}
