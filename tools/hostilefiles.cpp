// Writes small files that would cost the game far more than their size, for trying how it bears
// them: hostilefiles KIND OUTPUT [COUNT]
//   slow-mod         a 2,112-byte MOD: 128 orders of one pattern at speed 31 with a pattern delay
//                    of 15 on every row, 22 hours of song
//   looping-mod      a MOD of 128 patterns, each looping its 64 rows 15 times
//   grass-map COUNT  a 1 x 1 x 1 isometric map naming the texture "grass" COUNT times
//   tailed-map COUNT a 1 x 1 x 1 isometric map followed by COUNT bytes that are no part of it (a
//                    hole in the file, so it takes no room on the disk)
// The isometric maps' one block shows texture 0 on all three faces.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "IsoMapWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kRows = 64;
constexpr int kChannels = 4;
constexpr size_t kPatternBytes = kRows * kChannels * 4;

// A four-channel MOD of one square-wave sample: the order list, then the patterns.
Bytes Mod(const std::vector<uint8_t>& orders, const std::vector<Bytes>& patterns) {
  Bytes out(20, 0);
  for (int i = 0; i < 31; ++i) {
    Bytes sample(30, 0);
    if (i == 0) {
      sample[23] = 2;   // 2 words, big-endian
      sample[25] = 64;  // volume
      sample[29] = 1;   // loop length 1 word
    }
    out.insert(out.end(), sample.begin(), sample.end());
  }
  out.push_back(static_cast<uint8_t>(orders.size()));
  out.push_back(127);
  Bytes table(128, 0);
  for (size_t i = 0; i < orders.size(); ++i) table[i] = orders[i];
  out.insert(out.end(), table.begin(), table.end());
  for (char c : std::string("M.K.")) out.push_back(static_cast<uint8_t>(c));
  for (const Bytes& pattern : patterns) out.insert(out.end(), pattern.begin(), pattern.end());
  out.insert(out.end(), {0x40, 0x40, 0xC0, 0xC0});  // the sample
  return out;
}

// Sets the effect of a cell; a note (period 214, sample 1) in channel 0 of every row.
void Effect(Bytes& pattern, int row, int channel, uint8_t effect, uint8_t value) {
  const size_t at = static_cast<size_t>((row * kChannels + channel) * 4);
  if (channel == 0) pattern[at + 1] = 214;
  pattern[at + 2] = static_cast<uint8_t>(0x10 | effect);
  pattern[at + 3] = value;
}

Bytes SlowMod() {
  Bytes pattern(kPatternBytes, 0);
  Effect(pattern, 0, 1, 0xF, 31);                                            // speed 31
  for (int row = 0; row < kRows; ++row) Effect(pattern, row, 0, 0xE, 0xEF);  // delay 15 rows
  return Mod(std::vector<uint8_t>(128, 0), {pattern});
}

Bytes LoopingMod() {
  std::vector<uint8_t> orders;
  std::vector<Bytes> patterns;
  for (int i = 0; i < 128; ++i) {
    Bytes pattern(kPatternBytes, 0);
    Effect(pattern, 0, 0, 0xE, 0x60);          // loop from here
    Effect(pattern, kRows - 1, 0, 0xE, 0x6F);  // 15 times
    patterns.push_back(pattern);
    orders.push_back(static_cast<uint8_t>(i));
  }
  return Mod(orders, patterns);
}

Bytes OneBlockMap(uint64_t names) {
  iso_map::IsoMapWriter writer(1, 1, 1);
  for (uint64_t i = 0; i < names; ++i) writer.AddTexture("grass");
  writer.Set(0, 0, 0, {0, 0, 0});
  return writer.Write();
}

void Write(const std::string& kind, uint64_t count, const std::string& path) {
  Bytes bytes;
  if (kind == "slow-mod") {
    bytes = SlowMod();
  } else if (kind == "looping-mod") {
    bytes = LoopingMod();
  } else if (kind == "grass-map") {
    bytes = OneBlockMap(count);
  } else if (kind == "tailed-map") {
    bytes = OneBlockMap(1);
  } else {
    throw std::runtime_error("unknown kind " + kind);
  }
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error("cannot write " + path);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
                       std::fflush(out) == 0 &&
                       (kind != "tailed-map" ||
                        ftruncate(fileno(out), static_cast<off_t>(bytes.size() + count)) == 0);
  if (std::fclose(out) != 0 || !written) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: hostilefiles slow-mod|looping-mod|grass-map|tailed-map OUTPUT [COUNT]\n");
    return 2;
  }
  try {
    Write(argv[1], argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 0, argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "hostilefiles: %s\n", error.what());
    return 1;
  }
  return 0;
}
