#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// A first-in first-out queue in one contiguous block: nothing is allocated while it is empty,
// and a queue that is filled and emptied again reuses its block.
template <class T>
class Fifo {
 public:
  bool Empty() const { return first == items.size(); }
  size_t Size() const { return items.size() - first; }
  // Only for a queue that is not empty.
  T& Front() { return items[first]; }
  const T& Front() const { return items[first]; }

  void Push(T item) { items.push_back(std::move(item)); }
  // Only for a queue that is not empty.
  void Pop() {
    items[first] = T();
    ++first;
    if (first == items.size()) {
      Clear();
    } else if (first >= kCompactFrom && first * 2 >= items.size()) {
      // A long queue drained from the front: give the drained half back to the tail.
      items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(first));
      first = 0;
    }
  }
  void Clear() {
    items.clear();
    first = 0;
  }

 private:
  static constexpr size_t kCompactFrom = 32;

  std::vector<T> items;
  size_t first = 0;  // the front's position in items
};
