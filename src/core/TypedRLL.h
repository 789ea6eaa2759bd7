#pragma once

#include <cstdint>
#include <vector>

#include "core/RLL.h"

// An RLL that says what it holds: the same names, order, cursor and walks, with the values typed.
// It never owns its values (an owning RLL frees with free(), which no object of a class wants).
template <class T>
class TypedRLL {
 public:
  // RLL::Watcher, typed.
  class Watcher {
   public:
    virtual void Entered(T* value) = 0;
    virtual void Left(T* value) = 0;

   protected:
    ~Watcher() = default;
  };

  TypedRLL() = default;
  TypedRLL(const TypedRLL&) = delete;
  TypedRLL& operator=(const TypedRLL&) = delete;

  int32_t GetCount() const { return list.GetCount(); }
  // One watcher at most; none stops the reports.
  void SetWatcher(Watcher* listener) {
    relay.to = listener;
    list.SetWatcher(listener != nullptr ? &relay : nullptr);
  }

  T* AddTail(const char* name, T* value) { return Cast(list.AddTail(name, value)); }
  T* AddHead(const char* name, T* value) { return Cast(list.AddHead(name, value)); }
  T* ReplaceValue(const char* name, T* value) { return Cast(list.ReplaceValue(name, value)); }
  T* RemoveHead() { return Cast(list.RemoveHead()); }
  T* RemoveTail() { return Cast(list.RemoveTail()); }
  T* Remove(const char* name) { return Cast(list.Remove(name)); }
  T* RemoveAt(int32_t index) { return Cast(list.RemoveAt(index)); }
  T* RemoveCurrent() { return Cast(list.RemoveCurrent()); }
  bool RemovePointer(const T* value) { return list.RemovePointer(value); }
  void Clear() { list.Clear(); }

  T* Find(const char* name) const { return Cast(list.Find(name)); }
  T* GetAt(int32_t index) const { return Cast(list.GetAt(index)); }
  const char* GetNameAt(int32_t index) const { return list.GetNameAt(index); }
  bool Contains(const T* value) const { return list.Contains(value); }

  T* First() { return Cast(list.First()); }
  T* Last() { return Cast(list.Last()); }
  T* Next() { return Cast(list.Next()); }
  T* Prev() { return Cast(list.Prev()); }
  T* GetCurrent() const { return Cast(list.GetCurrent()); }
  const char* GetCurrentName() const { return list.GetCurrentName(); }
  void SeekPointer(const T* value) { list.SeekPointer(value); }

  // RLL::ForEach and ForEachFromTail, typed.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    list.ForEach([&visit](void* value) { visit(Cast(value)); });
  }
  template <class Visit>
  void ForEachFromTail(Visit&& visit) const {
    list.ForEachFromTail([&visit](void* value) { visit(Cast(value)); });
  }
  template <class Far, class Near, class Visit>
  void ForEachFetching(size_t farOn, Far&& far, size_t nearOn, Near&& near, Visit&& visit) const {
    list.ForEachFetching(
        farOn, [&far](void* value) { far(Cast(value)); }, nearOn,
        [&near](void* value) { near(Cast(value)); }, [&visit](void* value) { visit(Cast(value)); });
  }
  std::vector<T*> Values() const {
    std::vector<T*> values;
    values.reserve(static_cast<size_t>(list.GetCount()));
    list.ForEach([&values](void* value) { values.push_back(Cast(value)); });
    return values;
  }

  // For code written against the untyped list (a watcher, a search over lists of every kind).
  RLL& Untyped() { return list; }
  const RLL& Untyped() const { return list; }

 private:
  // Only values of T ever enter the list.
  static T* Cast(void* value) { return static_cast<T*>(value); }

  class Relay final : public RLL::Watcher {
   public:
    void Entered(void* value) override { to->Entered(Cast(value)); }
    void Left(void* value) override { to->Left(Cast(value)); }
    TypedRLL::Watcher* to = nullptr;
  };

  // Outlives the list, which may still report while it is destroyed.
  Relay relay;
  RLL list;
};
