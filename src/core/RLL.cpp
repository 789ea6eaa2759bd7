/*
 * Keeps the list as two vectors indexed alike: entries (a value and a live flag) and names. Each
 * insert, erase and compaction must therefore touch both at the same position. Link and Unlink do
 * every single add and remove, shifting the shared cursor and, on head inserts, the running
 * walkers. While any walk runs, Unlink only marks entries dead, and Compact drops them when the
 * outermost WalkScope ends. An owning list frees a value right after the watcher hears it leave.
 */
#include "core/RLL.h"

#include <cstdlib>
#include <cstring>

#include "core/Log.h"

RLL::RLL(int32_t unused, bool ownsValues) : ownsValues(ownsValues) { (void)unused; }

RLL::~RLL() { Clear(); }

// The new walker goes to the front of the chain. From the tail it starts one past the last entry,
// because it decrements before each visit.
RLL::WalkScope::WalkScope(const RLL& list, bool fromTail)
    : walker{fromTail ? list.entries.size() : 0, fromTail, list.walkers}, list(list) {
  list.walkers = &walker;
}

RLL::WalkScope::~WalkScope() {
  // Walks of one list nest, so the one ending is always the innermost.
  list.walkers = walker.outer;
  // Compaction waits for the last walk to end, because every walker holds storage positions that
  // moving entries would break.
  if (list.walkers == nullptr) list.Compact();
}

void RLL::Compact() const {
  if (marked == 0) return;
  size_t kept = 0;
  size_t newCursor = npos;
  for (size_t at = 0; at < entries.size(); ++at) {
    if (!entries[at].live) continue;
    // The cursor names a live entry, so it is always found and renumbered. For example, [A, B
    // dead, C] with cursor 2 becomes [A, C] with cursor 1.
    if (at == cursor) newCursor = kept;
    if (kept != at) {
      entries[kept] = entries[at];
      names[kept] = std::move(names[at]);
    }
    ++kept;
  }
  entries.resize(kept);
  names.resize(kept);
  cursor = newCursor;
  marked = 0;
}

size_t RLL::LiveFrom(size_t at) const {
  while (at < entries.size() && !entries[at].live) ++at;
  return at < entries.size() ? at : npos;
}

size_t RLL::LiveBefore(size_t at) const {
  while (at > 0) {
    --at;
    if (entries[at].live) return at;
  }
  return npos;
}

void* RLL::Link(size_t at, const char* name, void* value) {
  entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), Entry{value, true});
  names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), name);
  // This is true only for a head insert into a list that already had entries. An append gives at
  // == size - 1, and a head insert into an empty list moves nothing.
  if (at < entries.size() - 1) {
    // Inserted at the head: every position behind it moves one on. A cursor parked before the
    // old head now stands before this entry; keep it there.
    if (cursor != npos) ++cursor;
    for (Walker* walker = walkers; walker != nullptr; walker = walker->outer) {
      // A tail walker's next is one past its coming entry, so it always shifts. A head walker
      // shifts only once it has passed position at.
      if (walker->fromTail || walker->next > at) ++walker->next;
    }
  }
  ++count;
  if (watcher != nullptr) watcher->Entered(value);
  return value;
}

void* RLL::AddTail(const char* name, void* value) {
  if (name == nullptr) return nullptr;
  return Link(entries.size(), name, value);
}

void* RLL::AddHead(const char* name, void* value) {
  if (name == nullptr) return nullptr;
  return Link(0, name, value);
}

void* RLL::Unlink(size_t at) {
  void* value = entries[at].value;
  if (at == cursor) {
    // The cursor steps back to the previous live entry, so Next yields the removed entry's
    // successor. With nothing before it, cursorBeforeHead makes Next yield the new head.
    cursor = LiveBefore(at);
    cursorBeforeHead = (cursor == npos);
  }
  if (walkers != nullptr) {
    entries[at].live = false;
    ++marked;
  } else {
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(at));
    // A cursor that stood on the removed entry has already moved below it, so only later positions
    // shift.
    if (cursor != npos && cursor > at) --cursor;
  }
  // The entries alone say where the list ends, so a count put out of step by DecrementCount can
  // never orphan entries.
  if (count > 0) --count;
  if (watcher != nullptr) watcher->Left(value);
  // The value is freed after the watcher hears of it, and the caller gets none back.
  if (ownsValues) {
    std::free(value);
    return nullptr;
  }
  return value;
}

void* RLL::ReplaceValue(const char* name, void* value) {
  const size_t at = FindEntry(name);
  if (at == npos) return nullptr;
  void* old = entries[at].value;
  entries[at].value = value;
  // The watcher hears the old value leave before the new one enters.
  if (watcher != nullptr) {
    watcher->Left(old);
    watcher->Entered(value);
  }
  return old;
}

void* RLL::RemoveHead() {
  const size_t at = LiveFrom(0);
  return at != npos ? Unlink(at) : nullptr;
}

void* RLL::RemoveTail() {
  const size_t at = LiveBefore(entries.size());
  return at != npos ? Unlink(at) : nullptr;
}

void* RLL::Remove(const char* name) {
  const size_t at = FindEntry(name);
  return at != npos ? Unlink(at) : nullptr;
}

void* RLL::RemoveAt(int32_t index) {
  const size_t at = EntryAt(index);
  return at != npos ? Unlink(at) : nullptr;
}

void* RLL::RemoveCurrent() { return cursor != npos ? Unlink(cursor) : nullptr; }

bool RLL::RemovePointer(const void* value) {
  for (size_t at = 0; at < entries.size(); ++at) {
    if (entries[at].live && entries[at].value == value) {
      Unlink(at);
      return true;
    }
  }
  return false;
}

void RLL::Clear() {
  if (walkers != nullptr) {
    // Marking keeps positions fixed, so LiveFrom(at + 1) stays valid after each Unlink.
    for (size_t at = LiveFrom(0); at != npos; at = LiveFrom(at + 1)) Unlink(at);
  } else {
    // Head first, as entry by entry, without moving the rest at each step.
    std::vector<Entry> taken;
    // The storage is swapped out before any report, so a watcher that reads the list during Left
    // finds it already empty.
    taken.swap(entries);
    names.clear();
    marked = 0;
    for (const Entry& entry : taken) {
      if (count > 0) --count;
      if (watcher != nullptr) watcher->Left(entry.value);
      if (ownsValues) std::free(entry.value);
    }
  }
  cursor = npos;
  cursorBeforeHead = false;
}

size_t RLL::FindEntry(const char* name) const {
  if (name == nullptr) return npos;
  for (size_t at = 0; at < entries.size(); ++at) {
    if (entries[at].live && std::strcmp(names[at].c_str(), name) == 0) return at;
  }
  return npos;
}

size_t RLL::EntryAt(int32_t index) const {
  // The index must be below the count, which DecrementCount can lower below the number of stored
  // entries.
  if (index < 0 || index >= count) return npos;
  if (marked == 0) return static_cast<size_t>(index) < entries.size() ? index : npos;
  // Marked entries are skipped when counting. For example, [A, B dead, C] with index 1 gives
  // position 2 (C).
  int32_t seen = 0;
  for (size_t at = LiveFrom(0); at != npos; at = LiveFrom(at + 1)) {
    if (seen++ == index) return at;
  }
  return npos;
}

void* RLL::Find(const char* name) const {
  const size_t at = FindEntry(name);
  return at != npos ? entries[at].value : nullptr;
}

void* RLL::GetAt(int32_t index) const {
  const size_t at = EntryAt(index);
  return at != npos ? entries[at].value : nullptr;
}

const char* RLL::GetNameAt(int32_t index) const {
  const size_t at = EntryAt(index);
  return at != npos ? names[at].c_str() : nullptr;
}

bool RLL::Contains(const void* value) const {
  for (const Entry& entry : entries) {
    if (entry.live && entry.value == value) return true;
  }
  return false;
}

void* RLL::First() {
  cursor = LiveFrom(0);
  cursorBeforeHead = false;
  return cursor != npos ? entries[cursor].value : nullptr;
}

void* RLL::Last() {
  cursor = LiveBefore(entries.size());
  cursorBeforeHead = false;
  return cursor != npos ? entries[cursor].value : nullptr;
}

void* RLL::Next() {
  // After the cursor's head was removed, this yields the new head. A cursor of none without that
  // flag means the end was passed, so nothing comes.
  if (cursorBeforeHead) {
    cursorBeforeHead = false;
    cursor = LiveFrom(0);
  } else if (cursor != npos) {
    cursor = LiveFrom(cursor + 1);
  } else {
    return nullptr;
  }
  return cursor != npos ? entries[cursor].value : nullptr;
}

void* RLL::Prev() {
  // Nothing lies before the head, so the flag is cleared and none is yielded.
  if (cursorBeforeHead) {
    cursorBeforeHead = false;
    return nullptr;
  }
  if (cursor == npos) return nullptr;
  cursor = LiveBefore(cursor);
  return cursor != npos ? entries[cursor].value : nullptr;
}

void RLL::Rewind() {
  cursor = LiveFrom(0);
  cursorBeforeHead = false;
}

void RLL::RewindToTail() {
  cursor = LiveBefore(entries.size());
  cursorBeforeHead = false;
}

bool RLL::Advance() {
  // This answers true whenever there was a position, even if the step runs off the end. On the
  // last entry it answers true and leaves the cursor at none, so the next call answers false.
  if (cursor == npos && !cursorBeforeHead) return false;
  Next();
  return true;
}

bool RLL::Retreat() {
  if (cursor == npos && !cursorBeforeHead) return false;
  Prev();
  return true;
}

void* RLL::GetCurrent() const { return cursor != npos ? entries[cursor].value : nullptr; }

const char* RLL::GetCurrentName() const { return cursor != npos ? names[cursor].c_str() : nullptr; }

void RLL::SeekPointer(const void* value) {
  cursorBeforeHead = false;
  for (size_t at = 0; at < entries.size(); ++at) {
    if (entries[at].live && entries[at].value == value) {
      cursor = at;
      return;
    }
  }
  cursor = npos;
  Log("WARNING:  Pointer %p not found in RLL!\n", value);
}

void RLL::DecrementCount() {
  if (count > 0) --count;
  if (count == 0) Clear();
}

std::vector<void*> RLL::Values() const {
  std::vector<void*> values;
  // The count is only a reserve hint; the live flags decide what is copied.
  values.reserve(static_cast<size_t>(count));
  for (const Entry& entry : entries) {
    if (entry.live) values.push_back(entry.value);
  }
  return values;
}

void RLLAddByteValue(RLL* list, const char* name, int32_t value) {
  if (list == nullptr || name == nullptr) return;
  auto* byte = static_cast<unsigned char*>(std::malloc(1));
  if (byte == nullptr) return;
  *byte = static_cast<unsigned char>(value & 0xff);
  list->AddTail(name, byte);
}

void RLLAddPointer(RLL* list, const char* name, void* pointer) {
  if (list == nullptr || pointer == nullptr) return;
  list->AddTail(name, pointer);
}
