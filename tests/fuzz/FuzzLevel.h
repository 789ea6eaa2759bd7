#pragma once

// Shared by the chunked-level fuzz targets.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "world/Chunk.h"
#include "world/ChunkLoader.h"

namespace fuzz_level {

// Writes the bytes to a new file of that name in the working directory: rewriting one in place
// makes the file system flush it at every close.
inline void WriteInput(const char* path, const uint8_t* data, size_t size) {
  std::remove(path);
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  std::fclose(out);
}

struct Header {
  int32_t spacing = 0;
  int32_t across = 0;
  int32_t down = 0;
};

inline int32_t Int32At(const uint8_t* bytes) {
  return static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 |
                              uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24);
}

// The sizes of an inflated level's first 22 bytes.
inline Header ReadHeader(const uint8_t* bytes) {
  return {Int32At(bytes + 10), Int32At(bytes + 14), Int32At(bytes + 18)};
}

// Where the header's records end, worked out here rather than asked of the loader; -1 when the
// loader must refuse the header.
inline int64_t RecordsEnd(const Header& header) {
  if (header.spacing < 0 || header.across < 0 || header.down < 0) return -1;
  if (header.across > ChunkLoader::kMaxChunksPerAxis ||
      header.down > ChunkLoader::kMaxChunksPerAxis) {
    return -1;
  }
  const int64_t chunks = int64_t{header.across} * header.down;
  if (chunks > ChunkLoader::kMaxChunks) return -1;
  if (chunks == 0) return ChunkLoader::kDataOffset;
  return ChunkLoader::kDataOffset + (chunks - 1) * header.spacing + Chunk::kRecordBytes;
}

}  // namespace fuzz_level
