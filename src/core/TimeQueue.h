#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/Convert.h"
#include "core/Fifo.h"
#include "core/GenericQueue.h"
#include "core/Log.h"

// An NPC's queue of timed AI packages. Only the front entry's time runs down; when it runs out the
// entry leaves and its overshoot is charged to the next one, so a sequence of timed actions keeps
// its total length however the ticks fall. Held entries never run out. The payloads belong to the
// caller: the queue never frees them.
//
// It keeps the plain queue's Push and Pop as they are: they act on (name, int32) pairs beside the
// timed entries, which they never touch, and count with them.
template <class Payload = void>
class TimeQueue : public GenericQueue {
 public:
  // Logs "TimeQueue: 0 0 0\n": the front and back of a new queue are none, shown as zeros.
  TimeQueue() { Log("TimeQueue: %i %i %i\n", 0, 0, count); }

  // Appends an entry that runs for duration ticks, or until removed when held. A none payload is
  // not queued (answers false); a none name is kept as an empty one.
  bool PushTimed(const char* name, int32_t duration, bool hold, Payload* payload) {
    if (payload == nullptr) return false;
    Timed entry{payload, duration, hold, name != nullptr ? name : ""};
    if (front.payload == nullptr) {
      front = std::move(entry);
    } else {
      behind.Push(std::move(entry));
    }
    ++count;
    return true;
  }

  // Runs the front entry's time down by elapsed ticks and answers its payload; fired says whether
  // that entry ran out and left the queue on this call. An empty queue answers none.
  Payload* Advance(int32_t elapsed, bool& fired) {
    fired = false;
    if (front.payload == nullptr) return nullptr;
    // A held entry runs down on every tick for as long as the game runs: saturate, never overflow.
    front.remaining = SaturatingSubtract(front.remaining, elapsed);
    if (front.remaining > 0 || front.hold) return front.payload;

    fired = true;
    const int32_t overshoot = front.remaining;
    Payload* payload = PopFront();
    if (front.payload != nullptr) front.remaining = SaturatingAdd(front.remaining, overshoot);
    return payload;
  }

  // Removes the front entry and answers its payload; none when empty.
  Payload* PopFront() {
    Payload* payload = front.payload;
    if (payload == nullptr) return nullptr;
    if (behind.Empty()) {
      front = Timed();
    } else {
      front = std::move(behind.Front());
      behind.Pop();
    }
    --count;
    return payload;
  }
  // The front entry's payload, left in place; none when empty.
  Payload* Front() const { return front.payload; }

 private:
  // What a tick reads first; the name last.
  struct Timed {
    Payload* payload = nullptr;  // none: no entry
    int32_t remaining = 0;
    bool hold = false;
    std::string name;
  };
  // The front entry lives in the queue itself, where every tick reads it; the others wait behind
  // it.
  Timed front;
  Fifo<Timed> behind;
};
