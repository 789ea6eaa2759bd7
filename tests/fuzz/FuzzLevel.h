#pragma once

// Shared by the chunked-level fuzz targets.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

}  // namespace fuzz_level
