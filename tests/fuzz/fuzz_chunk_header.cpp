// A chunked level opened and never walked: its header, the extent of its records and the inflate
// that stops there, without a chunk read or an image built. The first byte is the room the disk
// has beyond the margin the loader keeps free, in steps of 16 KiB; the rest is the level file.
// Checked against zlib's own inflate of the same bytes: a level opens exactly when its header is
// sound, its records fit the room and the stream holds them; an open level's "ActiveChunks.pcf"
// holds the stream's bytes up to the last record's end and not one more; a refused level logs
// one "Couldn't open level" line, is 0 x 0 and leaves no file behind.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzLevel.h"
#include "core/Log.h"
#include "world/Chunk.h"
#include "world/ChunkLoader.h"

namespace {

constexpr int64_t kRoomStep = 16 * 1024;
constexpr const char* kRefusal = "Warning:  Couldn't open level fuzz_input.plf, ";

// zlib's answer: the first limit bytes the stream inflates to, fewer when it ends or breaks first.
std::vector<uint8_t> ReferenceInflate(const uint8_t* data, size_t size, size_t limit) {
  std::vector<uint8_t> out(limit);
  z_stream z{};
  if (inflateInit(&z) != Z_OK) std::abort();
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(limit);
  while (z.avail_out > 0 && inflate(&z, Z_NO_FLUSH) == Z_OK) {
  }
  out.resize(limit - z.avail_out);
  inflateEnd(&z);
  return out;
}

int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t{bytes[offset + i]} << (8 * i);
  return static_cast<int32_t>(v);
}

// Where the records end, or -1 when the header is not one a loader takes.
int64_t ExpectedEnd(int32_t spacing, int32_t across, int32_t down) {
  if (spacing < 0 || across < 0 || down < 0) return -1;
  if (across > ChunkLoader::kMaxChunksPerAxis || down > ChunkLoader::kMaxChunksPerAxis) return -1;
  const int64_t chunks = int64_t{across} * down;
  if (chunks > ChunkLoader::kMaxChunks) return -1;
  if (chunks == 0) return ChunkLoader::kDataOffset;
  return ChunkLoader::kDataOffset + (chunks - 1) * spacing + Chunk::kRecordBytes;
}

// Every line logged during the input at hand.
std::string& Logged() {
  static std::string* logged = [] {
    auto* text = new std::string();
    SetLogSink([text](std::string_view line) { text->append(line); });
    return text;
  }();
  return *logged;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string& logged = Logged();
  logged.clear();
  const int64_t room = int64_t{data[0]} * kRoomStep;
  const uint8_t* level = data + 1;
  const size_t levelSize = size - 1;
  fuzz_level::WriteInput("fuzz_input.plf", level, levelSize);

  // What the loader must do, from zlib's reading of the same bytes.
  bool opens = false;
  int64_t end = -1;
  std::vector<uint8_t> expected;
  const std::vector<uint8_t> head = ReferenceInflate(level, levelSize, ChunkLoader::kDataOffset);
  if (head.size() == ChunkLoader::kDataOffset) {
    end = ExpectedEnd(Int32At(head, 10), Int32At(head, 14), Int32At(head, 18));
    if (end >= 0 && end <= room) {
      expected = ReferenceInflate(level, levelSize, static_cast<size_t>(end));
      opens = static_cast<int64_t>(expected.size()) == end;
    }
  }

  {
    ChunkLoader loader([room] { return ChunkLoader::kFreeSpaceMargin + room; });
    const int32_t result = loader.OpenLevel("fuzz_input.plf");
    if ((result == 0) != opens || loader.IsOpen() != opens) std::abort();
    const bool refusedLine = logged.starts_with(kRefusal);
    if (refusedLine == opens || logged.find(kRefusal, 1) != std::string::npos) std::abort();
    if (!opens) {
      if (loader.GetChunksAcross() != 0 || loader.GetChunksDown() != 0) std::abort();
      if (std::filesystem::exists(ChunkLoader::kTemporaryFile)) std::abort();
    } else {
      if (loader.GetRecordSpacing() != Int32At(head, 10) ||
          loader.GetChunksAcross() != Int32At(head, 14) ||
          loader.GetChunksDown() != Int32At(head, 18)) {
        std::abort();
      }
      // The file is the stream's front up to the last record's end, read back through the
      // loader's own handle.
      std::FILE* file = loader.GetFile();
      std::vector<uint8_t> held(static_cast<size_t>(end) + 1);
      if (file == nullptr || std::fseek(file, 0, SEEK_SET) != 0 ||
          std::fread(held.data(), 1, held.size(), file) != expected.size() ||
          std::memcmp(held.data(), expected.data(), expected.size()) != 0) {
        std::abort();
      }
      const int32_t across = loader.GetChunksAcross(), down = loader.GetChunksDown();
      if (int64_t{across} * down > 0 &&
          loader.GetRecordOffset(across - 1, down - 1) + Chunk::kRecordBytes != end) {
        std::abort();
      }
    }
  }
  if (std::filesystem::exists(ChunkLoader::kTemporaryFile)) std::abort();
  return 0;
}
