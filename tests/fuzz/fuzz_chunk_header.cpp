// A chunked level opened and never walked: its header, the extent of its records and the inflate
// that stops there, without a chunk read or an image built. The first byte is the room the disk
// has beyond the margin the loader keeps free, in steps of 2 KiB (up to about one record, so
// that no level it opens costs more than one record's inflate); the rest is the level file.
// Checked against zlib's own inflate of the same bytes: a level opens exactly when its header is
// sound, its records fit the room and the stream holds them; an open level's "ActiveChunks.pcf"
// ends where the last record does, not one byte further; a refused level logs one "Couldn't open
// level" line, is 0 x 0 and leaves no file behind.

#include <sys/types.h>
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

constexpr int64_t kRoomStep = 2 * 1024;
constexpr const char* kRefusal = "Warning:  Couldn't open level fuzz_input.plf, ";

// zlib's answer: the first limit bytes the stream inflates to, fewer when it ends or breaks first.
// The buffer is kept from one input to the next: fresh pages for every level cost more than the
// inflate.
void ReferenceInflate(const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>& out) {
  out.resize(limit);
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

  // What the loader may do, from zlib's reading of the header: open only a sound header whose
  // records fit the room.
  int64_t end = -1;
  fuzz_level::Header header;
  static std::vector<uint8_t> head, front;
  ReferenceInflate(level, levelSize, ChunkLoader::kDataOffset, head);
  if (head.size() == ChunkLoader::kDataOffset) {
    header = fuzz_level::ReadHeader(head.data());
    end = fuzz_level::RecordsEnd(header);
  }
  const bool fits = end >= 0 && end <= room;

  {
    ChunkLoader loader([room] { return ChunkLoader::kFreeSpaceMargin + room; });
    const bool opened = loader.OpenLevel("fuzz_input.plf") == 0;
    if (opened != loader.IsOpen() || (opened && !fits)) std::abort();
    // One refusal line when refused, none when opened.
    const size_t refusal = logged.find(kRefusal);
    if ((refusal == std::string::npos) != opened ||
        (refusal != std::string::npos && logged.find(kRefusal, refusal + 1) != std::string::npos)) {
      std::abort();
    }
    if (!opened) {
      if (loader.GetChunksAcross() != 0 || loader.GetChunksDown() != 0) std::abort();
      if (std::filesystem::exists(ChunkLoader::kTemporaryFile)) std::abort();
      // A level that fits is refused only when its stream ends before its records do. The
      // inflate runs only here: an open level's content is the inflater's own target's matter.
      if (fits) {
        ReferenceInflate(level, levelSize, static_cast<size_t>(end), front);
        if (static_cast<int64_t>(front.size()) == end) std::abort();
      }
    } else {
      if (loader.GetRecordSpacing() != header.spacing ||
          loader.GetChunksAcross() != header.across || loader.GetChunksDown() != header.down) {
        std::abort();
      }
      // The inflate stopped at the last record's end: the file, read through the loader's own
      // handle, is exactly that long and starts with the header zlib reads.
      std::FILE* file = loader.GetFile();
      uint8_t held[ChunkLoader::kDataOffset];
      if (file == nullptr || fseeko(file, 0, SEEK_END) != 0 || ftello(file) != end ||
          fseeko(file, 0, SEEK_SET) != 0 || std::fread(held, 1, sizeof held, file) != sizeof held ||
          std::memcmp(held, head.data(), sizeof held) != 0) {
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
