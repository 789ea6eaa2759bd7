#pragma once

#include <cstdio>
#include <memory>

// The frames and ticks of a run for tests and benchmarks, kept out of the log: when the
// environment variable QM_FRAME_COUNTS names a file, it is emptied when the loop starts and gets
// one line "FRAMES TICKS SECONDS" after every frame and when the loop ends, SECONDS counting from
// the start of the loop. Without the variable nothing is written.
class FrameCountFile {
 public:
  FrameCountFile();

  // Appends the counts as they are now, and flushes them so a reader sees every whole line.
  void Record();

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file;
  double start = 0.0;
};
