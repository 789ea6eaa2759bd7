#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The registries' named list: entries hold a copy of their name and an untyped value, kept in
// order in contiguous storage. Names need not be unique; look-ups take the first match from the
// head. One cursor is shared by every user of the list (First/Next/...); the system's own walks use
// ForEach instead, which keeps its position locally and survives entries being removed under it.
//
// An owning list frees its values with free() when their entries are removed or the list is
// cleared, and then answers none from every removal.
class RLL {
 public:
  // Hears every value that enters or leaves the list, whatever operation moved it (a replaced
  // value leaves, its successor enters); an owning list reports a value before freeing it.
  class Watcher {
   public:
    virtual void Entered(void* value) = 0;
    virtual void Left(void* value) = 0;

   protected:
    ~Watcher() = default;
  };

  explicit RLL(int32_t unused = 4, bool ownsValues = false);
  ~RLL();
  RLL(const RLL&) = delete;
  RLL& operator=(const RLL&) = delete;

  int32_t GetCount() const { return count; }
  bool OwnsValues() const { return ownsValues; }
  // One watcher at most; none stops the reports.
  void SetWatcher(Watcher* listener) { watcher = listener; }

  // A none name is ignored: nothing is added and none is answered.
  void* AddTail(const char* name, void* value);
  void* AddHead(const char* name, void* value);
  // The first entry of that name takes the value; answers the old value (the caller's to free,
  // even on an owning list), none when absent.
  void* ReplaceValue(const char* name, void* value);

  void* RemoveHead();
  void* RemoveTail();
  // Removes the first entry of that name from the head.
  void* Remove(const char* name);
  // None for an index that is negative or not below the count.
  void* RemoveAt(int32_t index);
  // Removes the entry of the cursor; the next Next() yields the entry that followed it.
  void* RemoveCurrent();
  // Removes the first entry holding this value; answers whether there was one.
  bool RemovePointer(const void* value);
  void Clear();

  void* Find(const char* name) const;
  void* GetAt(int32_t index) const;
  const char* GetNameAt(int32_t index) const;
  bool Contains(const void* value) const;

  // The shared cursor.
  void* First();
  void* Last();
  void* Next();
  void* Prev();
  void Rewind();
  void RewindToTail();
  bool Advance();
  bool Retreat();
  void* GetCurrent() const;
  const char* GetCurrentName() const;
  // Puts the cursor on the first entry holding the pointer; logs a warning and clears the cursor
  // when there is none.
  void SeekPointer(const void* value);
  // Lowers the count without removing an entry; at 0 the list is emptied, its entries freed.
  void DecrementCount();

  // Visits every value from the head (or from the tail) without touching the shared cursor. The
  // visitor may add or remove entries, clear the list, or walk it again: entries removed before
  // the walk reaches them are not visited, entries added ahead of it (at the tail, or at the head
  // when walking from the tail) are; a walk whose entry is removed goes on from where it stood.
  // While a walk runs, removed entries are only marked; they leave the storage when the
  // outermost walk of the list ends.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    Walk(false, visit);
  }
  template <class Visit>
  void ForEachFromTail(Visit&& visit) const {
    Walk(true, visit);
  }
  // ForEach that, before each visit, hands `far` the value `farOn` entries further on (live or
  // not: only to ask for its memory) and `near` the live one `nearOn` entries on: a walk over more
  // than the cache holds can ask early for an entry's own lines and, once they have come, for
  // what they point to.
  template <class Far, class Near, class Visit>
  void ForEachFetching(size_t farOn, Far&& far, size_t nearOn, Near&& near, Visit&& visit) const {
    Walk(false, visit, [&](size_t at) {
      // Unconditional (a prefetch alone in a branch is dropped): past the tail, the tail's value.
      far(entries[std::min(at + farOn, entries.size() - 1)].value);
      const size_t nearAt = at + nearOn;
      if (nearAt < entries.size() && entries[nearAt].live) near(entries[nearAt].value);
    });
  }
  // The values from the head, as they are now.
  std::vector<void*> Values() const;

 private:
  struct Entry {
    void* value;
    bool live;  // false: removed during a walk, waiting for the walk to end
  };
  // A walk's own position. From the head: the index of the next entry to visit; from the tail:
  // one more than it. Entries inserted at the head move it.
  struct Walker {
    size_t next;
    bool fromTail;
    Walker* outer;
  };
  class WalkScope {
   public:
    WalkScope(const RLL& list, bool fromTail);
    ~WalkScope();
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    Walker walker;

   private:
    const RLL& list;
  };

  struct NoFetch {
    void operator()(size_t) const {}
  };
  // ahead(at) runs before the entry at `at` is visited.
  template <class Visit, class Ahead = NoFetch>
  void Walk(bool fromTail, Visit& visit, Ahead&& ahead = Ahead()) const {
    WalkScope scope(*this, fromTail);
    Walker& walker = scope.walker;
    for (;;) {
      size_t at;
      if (fromTail) {
        if (walker.next == 0) return;
        at = --walker.next;
      } else {
        if (walker.next >= entries.size()) return;
        at = walker.next++;
      }
      ahead(at);
      const Entry entry = entries[at];
      if (entry.live) visit(entry.value);
    }
  }

  void* Link(size_t at, const char* name, void* value);
  void* Unlink(size_t at);
  // Drops the entries marked during the walks that have ended.
  void Compact() const;
  // Positions in the storage; npos when there is none.
  static constexpr size_t npos = static_cast<size_t>(-1);
  size_t FindEntry(const char* name) const;
  size_t EntryAt(int32_t index) const;
  size_t LiveFrom(size_t at) const;    // the first live entry at or after at
  size_t LiveBefore(size_t at) const;  // the last live entry before at

  // Marked entries stay in place while walks run, so a walk's position keeps naming its entry.
  mutable std::vector<Entry> entries;
  mutable std::vector<std::string> names;
  mutable size_t marked = 0;
  mutable size_t cursor = npos;   // always a live entry
  bool cursorBeforeHead = false;  // the cursor's head was removed: Next() yields the new head
  bool ownsValues;
  int32_t count = 0;
  mutable Walker* walkers = nullptr;  // the running walks, innermost first
  Watcher* watcher = nullptr;
};

// Appends one heap byte holding the low byte of value (owning lists free it).
void RLLAddByteValue(RLL* list, const char* name, int32_t value);
void RLLAddPointer(RLL* list, const char* name, void* pointer);
