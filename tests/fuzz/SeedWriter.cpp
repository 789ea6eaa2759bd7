// Writes a few valid inputs for each fuzz target, so that the fuzzers start from real containers
// rather than from nothing: SeedWriter OUTPUT_FOLDER (one sub-folder per target).

#include <filesystem>
#include <string>

#include "ImageContainerWriter.h"
#include "IsoMapWriter.h"
#include "LevelWriter.h"
#include "support/AudioFiles.h"

using namespace image_container;

namespace {

std::vector<Colour> Pixels(int32_t count) {
  std::vector<Colour> out;
  for (int32_t i = 0; i < count; ++i) {
    out.push_back({static_cast<uint8_t>(i * 40), static_cast<uint8_t>(i * 7), 200,
                   static_cast<uint8_t>(i % 2 ? 255 : 0)});
  }
  return out;
}

void Seed(const std::filesystem::path& folder, const std::string& target, const std::string& name,
          const Bytes& bytes) {
  std::filesystem::create_directories(folder / target);
  ContainerWriter::WriteFile((folder / target / name).string(), bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path folder = argv[1];

  const Bytes plainImage = ImageRecordBytes(3, 2, Pixels(6));
  const Bytes croppedImage = CroppedImageRecordBytes(10, 10, 2, 3, 2, 2, Pixels(4));
  const Bytes palette = PaletteRecordBytes(2, 3, Pixels(6));

  ContainerWriter writer;
  writer.Add("plain", plainImage);
  writer.Add("cropped", croppedImage);
  writer.Add("palette", palette);
  writer.AddEntry("plain", writer.OffsetOf(1, 19));
  Seed(folder, "fuzz_directory", "container", writer.Plain());

  Seed(folder, "fuzz_image_record", "plain", plainImage);
  Seed(folder, "fuzz_image_record", "cropped", croppedImage);
  Seed(folder, "fuzz_image_record", "flag2", ImageRecordBytes(2, 2, Pixels(4), 2));
  Seed(folder, "fuzz_palette_record", "palette", palette);

  Seed(folder, "fuzz_inflate", "container", writer.Compressed());
  Seed(folder, "fuzz_inflate", "stored", ContainerWriter::Compress(writer.Inflated(), 0));

  iso_map::IsoMapWriter map(2, 2, 2);
  map.AddTexture("grass");
  map.AddTexture("stone");
  map.Set(0, 0, 0, {0, 1, 1});
  map.Set(1, 1, 1, {1, -1, 7});
  map.SetSkipped(7, {1, 2, 3});
  Seed(folder, "fuzz_iso_map", "map", map.Write());
  Seed(folder, "fuzz_iso_map", "empty", iso_map::IsoMapWriter(0, 0, 0).Write());

  // The sound target's first byte picks the format, in the order of its list of names.
  const char* kinds[] = {".wav", ".flac", ".ogg", ".opus", ".mod", ".s3m"};
  // The damaged files too: those that crashed a decoder once are cases the run must pass first.
  std::vector<audiofiles::File> sounds = audiofiles::GoodFiles();
  sounds.push_back({"good-xm.mod", audiofiles::Xm()});
  sounds.push_back({"good-it.s3m", audiofiles::It()});
  for (auto& damaged : audiofiles::DamagedFiles()) sounds.push_back(std::move(damaged));
  for (const auto& file : sounds) {
    for (size_t kind = 0; kind < std::size(kinds); ++kind) {
      if (!file.name.ends_with(kinds[kind])) continue;
      const std::string bytes = std::string(1, static_cast<char>(kind)) + file.bytes;
      Seed(folder, "fuzz_sound_load", file.name, Bytes(bytes.begin(), bytes.end()));
    }
  }

  // The level target's first byte: even for a level file, odd for the inflated bytes.
  const auto level = [&](const std::string& name, uint8_t mode, Bytes bytes) {
    bytes.insert(bytes.begin(), mode);
    Seed(folder, "fuzz_chunk_level", name, bytes);
  };
  const chunk_level::Painter stripes = [](int32_t column, int32_t row,
                                          chunk_level::ChunkRecord& record) {
    for (int32_t x = 0; x < chunk_level::kChunkSize; x += 16) {
      for (int32_t y = 0; y < chunk_level::kChunkSize; ++y) {
        record.Set(x, y,
                   {.r = 200,
                    .g = static_cast<uint8_t>(column * 50),
                    .a = 255,
                    .clip = static_cast<int16_t>(row + 1),
                    .layer = -1});
      }
    }
  };
  level("1x1", 0, chunk_level::LevelWriter(1, 1).Compressed(stripes, 9));
  // A grid of chunks that all read the one record (spacing 0): the walk reads eight chunks for
  // the inflate of one, which is most of what a level file costs an input.
  Bytes grid = chunk_level::HeaderBytes({.spacing = 0, .across = 4, .down = 2});
  const Bytes record = chunk_level::LevelWriter(1, 1).Inflated(stripes);
  grid.insert(grid.end(), record.begin() + chunk_level::kHeaderBytes, record.end());
  level("4x2 one record", 0, chunk_level::Compress(grid));
  level(
      "wide spacing", 0,
      chunk_level::LevelWriter({.spacing = 500000, .across = 1, .down = 2}).Compressed(stripes, 9));
  level("no chunks", 1, chunk_level::HeaderBytes({.across = 0, .down = 3}));
  level("header only", 1, chunk_level::HeaderBytes({.across = 1, .down = 1}));
  // Odd, the inflated bytes are repeated up to the records' end: a pattern after the header
  // fills every record. Spacing 0 makes a grid wide enough for the block to move read one record.
  const auto repeated = [&](const std::string& name, const chunk_level::Header& sizes) {
    Bytes bytes = chunk_level::HeaderBytes(sizes);
    for (int32_t i = 0; i < 250; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
    level(name, 1, bytes);
  };
  repeated("6x1 one record", {.spacing = 0, .across = 6, .down = 1});
  repeated("2x2 repeated", {.spacing = 458762, .across = 2, .down = 2});

  // The header target's first byte is the room on the disk in steps of 2 KiB: one record and the
  // header need 225.
  const auto header = [&](const std::string& name, uint8_t room, const Bytes& stream) {
    Bytes bytes = stream;
    bytes.insert(bytes.begin(), room);
    Seed(folder, "fuzz_chunk_header", name, bytes);
  };
  const Bytes oneChunk = chunk_level::LevelWriter(1, 1).Compressed(stripes, 9);
  header("1x1", 225, oneChunk);
  header("1x1 no room", 224, oneChunk);
  header(
      "wide spacing", 64,
      chunk_level::LevelWriter({.spacing = 500000, .across = 1, .down = 2}).Compressed(stripes, 9));
  header("no chunks", 0, chunk_level::Compress(chunk_level::HeaderBytes({.across = 0, .down = 3})));
  header("records missing", 255,
         chunk_level::Compress(chunk_level::HeaderBytes({.across = 2, .down = 2})));
  header("negative", 255,
         chunk_level::Compress(chunk_level::HeaderBytes({.spacing = -1, .across = 1, .down = 1})));
  // Spacing 0: every chunk of the grid reads the one record.
  Bytes shared = chunk_level::HeaderBytes({.spacing = 0, .across = 9, .down = 9});
  shared.resize(shared.size() + chunk_level::kRecordBytes, 7);
  header("shared record", 230, chunk_level::Compress(shared));
  // The check value cut off: every record is there, the stream ends damaged.
  header("no check value", 225, Bytes(oneChunk.begin(), oneChunk.end() - 4));
  return 0;
}
