#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

// The program's own start-up rows, run without a display, for tests and benchmarks. The rows a
// headless process cannot run have their stand-ins here and nowhere else: no window, no event
// sources, and a music manager on a silent fake device. What the rows make is owned by this object:
// its destruction deletes it, latest first, and puts back to none every manager and seam global
// the rows set (unless something else has been put there since).
class HeadlessStartup {
 public:
  HeadlessStartup() = default;
  HeadlessStartup(const HeadlessStartup&) = delete;
  HeadlessStartup& operator=(const HeadlessStartup&) = delete;
  ~HeadlessStartup();

  // Runs the named rows (every row when none is named) in the program's order, skipping those run
  // already. Allegro is started headless first. A name that is no row fails the test.
  void Run(std::initializer_list<std::string_view> names = {});

  // Deletes what the row that set the global made, and unbinds the globals that row set, as at
  // the end; nothing when no row of this start-up set it.
  template <auto& global>
  void Destroy() {
    DestroyMaker(&global);
  }

 private:
  struct Made {
    const char* row;
    std::vector<int> managers;  // indexes into the manager table
    std::vector<int> seams;     // indexes into the seam table
    std::vector<void*> values;  // what the row set them to: the managers', then the seams'
  };

  void DestroyMaker(const void* global);
  void Undo(Made& made);

  std::vector<Made> made;
};
