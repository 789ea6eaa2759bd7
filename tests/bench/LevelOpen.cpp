// Opens chunked levels over and over and reports the CPU time of one open: levels refused on
// their header and for lack of room (which should cost next to nothing, however large the file),
// a small valid level, and one whose stream goes on well past its last record.
//
// bench_LevelOpen [opens]

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "BenchLevel.h"
#include "LevelWriter.h"
#include "core/Log.h"
#include "support/TempDir.h"
#include "world/ChunkLoader.h"

namespace {

// A header, then that many painted records, whatever the header says.
chunk_level::Bytes Level(const chunk_level::Header& header, int32_t records) {
  chunk_level::Deflater deflater;
  deflater.Add(chunk_level::HeaderBytes(header));
  chunk_level::ChunkRecord record;
  for (int32_t n = 0; n < records; ++n) {
    record.Clear();
    PaintBenchChunk(n, 0, record);
    deflater.Add(record.Data());
  }
  return deflater.Finish();
}

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The median CPU time of one open, in milliseconds.
double MedianOpen(const char* path, int64_t room, bool opens, int32_t count) {
  std::vector<double> times;
  for (int32_t n = 0; n < count; ++n) {
    ChunkLoader loader([room] { return ChunkLoader::kFreeSpaceMargin + room; });
    const double start = CpuSeconds();
    const bool opened = loader.OpenLevel(path) == 0;
    times.push_back(CpuSeconds() - start);
    if (opened != opens) {
      std::fprintf(stderr, "%s: %s\n", path, opened ? "opened" : "refused");
      std::exit(1);
    }
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2] * 1e3;
}

}  // namespace

int main(int argc, char** argv) {
  const int32_t count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  SetLogSink([](std::string_view) {});
  TempDir dir;
  constexpr int64_t kPlenty = int64_t{1} << 40;

  struct Case {
    const char* what;
    const char* path;
    chunk_level::Header header;
    int32_t records;
    int64_t room;
    bool opens;
  };
  const Case cases[] = {
      {"refused on its header (too many chunks)",
       "header.plf",
       {.across = 40000, .down = 1},
       4,
       kPlenty,
       false},
      {"refused for lack of room (4 x 1)", "room.plf", {.across = 4, .down = 1}, 4, 0, false},
      {"small valid level (1 x 1)", "small.plf", {.across = 1, .down = 1}, 1, kPlenty, true},
      {"1 x 1, stream 4 records long", "past.plf", {.across = 1, .down = 1}, 4, kPlenty, true},
  };
  std::printf("median CPU time of one open, %d opens each\n", count);
  for (const Case& c : cases) {
    const chunk_level::Bytes level = Level(c.header, c.records);
    chunk_level::WriteFile(c.path, level);
    std::printf("%-42s %7.1f KiB file %9.3f ms\n", c.what, level.size() / 1024.0,
                MedianOpen(c.path, c.room, c.opens, count));
  }
  return 0;
}
