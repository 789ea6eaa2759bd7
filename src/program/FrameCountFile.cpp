/*
 * Opens the file named by QM_FRAME_COUNTS at construction, truncating it, and appends one flushed
 * line per Record call; if no file was opened, each Record returns at once.
 */
#include "program/FrameCountFile.h"

#include <cstdlib>

#include "core/Clock.h"
#include "core/Globals.h"
#include "core/Log.h"

FrameCountFile::FrameCountFile() {
  const char* path = std::getenv("QM_FRAME_COUNTS");
  if (path == nullptr || *path == '\0') return;
  file.reset(std::fopen(path, "w"));
  if (!file) Log("FrameCountFile:  Failed to open %s\n", path);
  start = WallClock();
}

void FrameCountFile::Record() {
  if (!file) return;
  std::fprintf(file.get(), "%llu %llu %.3f\n", static_cast<unsigned long long>(gFrameCount),
               static_cast<unsigned long long>(gTickCount), WallClock() - start);
  std::fflush(file.get());
}
