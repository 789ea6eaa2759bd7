#pragma once

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <vector>

// The program's own start-up rows, run without a display, for tests and benchmarks. The rows a
// headless process cannot run have their stand-ins here and nowhere else: no window, no event
// sources, and a music manager on a silent fake device. What the rows make is owned by this object:
// its destruction deletes it, latest first, and puts back to none every manager and seam global
// the rows set (unless something else has been put there since).
class HeadlessStartup {
 public:
  HeadlessStartup() = default;
  // Runs the rows of both lists at once, in the program's order.
  explicit HeadlessStartup(std::vector<std::string_view> rows,
                           const std::vector<std::string_view>& more = {}) {
    rows.insert(rows.end(), more.begin(), more.end());
    Run(rows);
  }
  HeadlessStartup(const HeadlessStartup&) = delete;
  HeadlessStartup& operator=(const HeadlessStartup&) = delete;
  ~HeadlessStartup();

  // Runs the named rows in the program's order, skipping those run already. Allegro is started
  // headless before the first. A name that is no row fails the test.
  void Run(const std::vector<std::string_view>& rows);
  // Runs every row.
  void RunAll();

  // Deletes what the row that set the global made, and unbinds the globals that row set, as at
  // the end; nothing when no row of this start-up set it.
  template <auto& global>
  void Destroy() {
    DestroyMaker(&global);
  }

  // Hands what the row that set the global made over to the caller, unbinding the seams that row
  // bound; the global stays as it is.
  template <auto& global>
  std::remove_reference_t<decltype(global)> Release() {
    return static_cast<std::remove_reference_t<decltype(global)>>(ReleaseMaker(&global));
  }

  // Undoes the row, as at the end, and runs it again: a fresh manager in the middle of a test.
  void Rerun(std::string_view row);

  // Binds the global to a stand-in the caller owns (or to none) until the end, where it goes back
  // to none: for a test that puts its own double in a seam or a manager's place.
  template <auto& global>
  void Bind(std::remove_reference_t<decltype(global)> value) {
    global = value;
    const auto same = [](const Bound& b) { return b.global == &global; };
    if (std::none_of(bound.begin(), bound.end(), same)) {
      bound.push_back({&global, [] { global = nullptr; }});
    }
  }

  // For a benchmark or display test on a display of its own: Allegro is not started headless, so
  // the rows make their bitmaps as the caller has set them up. Before the first row.
  void KeepCallersDisplay() { startAllegro = false; }

 private:
  // A global the row set (its index in the manager or the seam table) and what it set it to.
  struct Set {
    int slot;
    void* value;
  };
  struct Made {
    const char* row;
    std::vector<Set> managers;
    std::vector<Set> seams;
  };

  std::vector<Made>::iterator FindMaker(const void* global);
  void DestroyMaker(const void* global);
  void* ReleaseMaker(const void* global);
  void Undo(const Made& step);

  void Start(const std::vector<std::string_view>* rows);

  struct Bound {
    const void* global;
    void (*unbind)();
  };

  std::vector<Made> made;
  std::vector<Bound> bound;
  bool startAllegro = true;  // before the first row only: a test may set its bitmaps up since
};
