#pragma once

#include <cstddef>

// Asks the memory system for the cache lines of a block that a walk is about to read, so the
// waits for a crowd scattered over more memory than the cache holds overlap instead of queueing
// one object at a time. Never faults, whatever the address (none, a freed block). Call it without
// a condition around it: the compiler drops a prefetch that is all a branch holds.
inline void PrefetchBlock(const void* block, std::size_t bytes) {
  constexpr std::size_t kLine = 64;
  const char* start = static_cast<const char*>(block);
  for (std::size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(start + offset);
}
