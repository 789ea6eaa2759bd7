/*
 * Unit tests for RLL, a list of named entries holding untyped pointer values, with a shared cursor
 * and callback walks. The fixture hands out each name's value as the address of one of its own
 * ints, so NameOf can turn any value back into a readable name and whole lists compare as short
 * strings. Cursor tests set the cursor with First and Next and then read the rest of the walk.
 * Walk tests change the list from inside a visit and check both what was visited and what is left.
 * Owning lists and watchers are checked through what each removal answers or reports.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/RLL.h"
#include "support/GlobalsFixture.h"
#include "support/LogCapture.h"

namespace {

// A list whose values are the addresses of named ints, so results read as names.
class RLLTest : public GlobalsFixture {
 protected:
  // Appends each name with the value Value gives it, so the list reads from the head in the order
  // given.
  void Fill(RLL& list, const std::vector<std::string>& names) {
    for (const std::string& name : names) list.AddTail(name.c_str(), Value(name));
  }
  // One stable value per name; the same name gives the same value.
  void* Value(const std::string& name) {
    // A name's value is its index in names turned into the address of the matching slot; a test
    // can therefore use at most 32 distinct names, the size of slots.
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) return &slots[i];
    }
    names.push_back(name);
    return &slots[names.size() - 1];
  }
  std::string NameOf(void* value) const {
    if (value == nullptr) return "none";
    // Subtracting slots from the pointer recovers the index Value used, so this only works for
    // pointers that came from Value or for nullptr.
    return names[static_cast<size_t>(static_cast<int*>(value) - slots)];
  }
  // The list read from the head by index.
  std::string Contents(const RLL& list) const {
    // Builds pairs such as "a=a b=z", so a test sees both which name sits at an index and which
    // value it holds.
    std::string text;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
      text += (i > 0 ? " " : "") + std::string(list.GetNameAt(i)) + "=" + NameOf(list.GetAt(i));
    }
    return text;
  }
  // The names, or the values, from the head by index.
  std::string Names(const RLL& list) const {
    std::string text;
    for (int32_t i = 0; i < list.GetCount(); ++i)
      text += (i > 0 ? " " : "") + std::string(list.GetNameAt(i));
    return text;
  }
  std::string ValueNames(const RLL& list) const {
    std::string text;
    for (int32_t i = 0; i < list.GetCount(); ++i)
      text += (i > 0 ? " " : "") + NameOf(list.GetAt(i));
    return text;
  }
  // The rest of a cursor walk from where the cursor stands, by Next.
  std::string RestOfWalk(RLL& list) {
    std::string text;
    // The walk starts with Next, not First, so the entry under the cursor is left out and an empty
    // string means the cursor had nothing after it.
    for (void* value = list.Next(); value != nullptr; value = list.Next()) {
      text += (text.empty() ? "" : " ") + NameOf(value);
    }
    return text;
  }

  // names and slots run in parallel: names[i] is the name whose value is &slots[i].
  std::vector<std::string> names;
  int slots[32] = {};
};

TEST_F(RLLTest, RLL_RemoveByNameTakesFirstMatchFromTheHead) {
  RLL list;
  list.AddTail("x", Value("x"));
  list.AddTail("a", Value("a1"));
  list.AddTail("a", Value("a2"));
  // With two entries named "a", Find and Remove by name both take the first one from the head, a1,
  // and the second becomes reachable afterwards.
  EXPECT_EQ(list.Find("a"), Value("a1"));
  EXPECT_EQ(list.Remove("a"), Value("a1"));
  EXPECT_EQ(Contents(list), "x=x a=a2");
  EXPECT_EQ(list.Find("a"), Value("a2"));
  EXPECT_EQ(list.Remove("missing"), nullptr);
  EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(RLLTest, RLL_AddsKeepOrderAndReplaceAnswersTheOldValue) {
  RLL list;
  // Both adds answer the value they stored, and AddHead puts a in front of the b that was already
  // there.
  EXPECT_EQ(list.AddTail("b", Value("b")), Value("b"));
  EXPECT_EQ(list.AddHead("a", Value("a")), Value("a"));
  list.AddTail("c", Value("c"));
  EXPECT_EQ(Contents(list), "a=a b=b c=c");
  // ReplaceValue answers the value it displaced, and for an absent name it answers nullptr and
  // leaves the list unchanged.
  EXPECT_EQ(list.ReplaceValue("b", Value("z")), Value("b"));
  EXPECT_EQ(list.ReplaceValue("q", Value("z")), nullptr);
  EXPECT_EQ(Contents(list), "a=a b=z c=c");
}

TEST_F(RLLTest, RLL_IndexedAccessAnswersNoneOutOfRange) {
  RLL list;
  Fill(list, {"a", "b", "c"});
  // Indexes below zero or at the count answer nullptr, and a removal at such an index changes
  // nothing.
  EXPECT_EQ(list.GetAt(-1), nullptr);
  EXPECT_EQ(list.GetAt(3), nullptr);
  EXPECT_EQ(list.RemoveAt(3), nullptr);
  EXPECT_EQ(list.RemoveAt(-1), nullptr);
  EXPECT_EQ(Contents(list), "a=a b=b c=c");
  EXPECT_EQ(list.RemoveAt(0), Value("a"));
  // After index 0 is removed the list is b c, so index 1 is now c and not the original b.
  EXPECT_EQ(list.RemoveAt(1), Value("c"));
  EXPECT_EQ(Contents(list), "b=b");
  EXPECT_EQ(list.RemoveHead(), Value("b"));
  // Both ends of an empty list answer nullptr.
  EXPECT_EQ(list.RemoveHead(), nullptr);
  EXPECT_EQ(list.RemoveTail(), nullptr);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(RLLTest, RLL_NoneNamesAreIgnored) {
  RLL list;
  Fill(list, {"a"});
  // A null name is rejected by every operation, and RLLAddPointer also adds nothing for a null
  // value or a null list.
  EXPECT_EQ(list.AddTail(nullptr, Value("x")), nullptr);
  EXPECT_EQ(list.AddHead(nullptr, Value("x")), nullptr);
  EXPECT_EQ(list.Find(nullptr), nullptr);
  EXPECT_EQ(list.Remove(nullptr), nullptr);
  EXPECT_EQ(list.ReplaceValue(nullptr, Value("x")), nullptr);
  RLLAddPointer(&list, nullptr, Value("x"));
  RLLAddPointer(&list, "p", nullptr);
  RLLAddPointer(nullptr, "p", Value("x"));
  EXPECT_EQ(Contents(list), "a=a");
}

TEST_F(RLLTest, RLL_ForwardAndTailFirstWalks) {
  RLL list;
  Fill(list, {"a", "b", "c"});
  std::string forward;
  for (void* v = list.First(); v != nullptr; v = list.Next()) forward += NameOf(v);
  std::string backward;
  for (void* v = list.Last(); v != nullptr; v = list.Prev()) backward += NameOf(v);
  EXPECT_EQ(forward, "abc");
  EXPECT_EQ(backward, "cba");

  // RewindToTail puts the cursor on the tail itself, while Rewind leaves it before the head, so
  // the first Advance lands on b.
  list.RewindToTail();
  EXPECT_STREQ(list.GetCurrentName(), "c");
  EXPECT_TRUE(list.Retreat());
  EXPECT_EQ(list.GetCurrent(), Value("b"));
  list.Rewind();
  EXPECT_TRUE(list.Advance());
  EXPECT_EQ(list.GetCurrent(), Value("b"));
  EXPECT_TRUE(list.Advance());
  EXPECT_TRUE(list.Advance());  // steps off the tail
  EXPECT_EQ(list.GetCurrent(), nullptr);
  // Once the cursor has stepped off the tail it cannot step back: neither Advance nor Retreat
  // moves it, and Next and the name read give nothing.
  EXPECT_FALSE(list.Advance());
  EXPECT_FALSE(list.Retreat());
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.GetCurrentName(), nullptr);
}

TEST_F(RLLTest, RLL_RemoveCurrentOfEveryEntryEndsTheWalkEmpty) {
  RLL list;
  Fill(list, {"a", "b", "c", "d"});
  std::string visited;
  for (void* v = list.First(); v != nullptr; v = list.Next()) {
    visited += NameOf(v);
    // RemoveCurrent answers the value it took out and leaves the cursor so that the next Next
    // gives the entry that followed.
    EXPECT_EQ(list.RemoveCurrent(), v);
  }
  EXPECT_EQ(visited, "abcd");
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.First(), nullptr);
  // With the list empty, First and RemoveCurrent both answer nullptr.
  EXPECT_EQ(list.RemoveCurrent(), nullptr);
}

// Whatever operation removes the cursor's entry, the walk goes on with the entry that followed it.
TEST_F(RLLTest, RLL_RemovingTheCursorsEntryByAnyOperationLeavesTheCursorValid) {
  struct Case {
    const char* what;
    int32_t cursorAt;
    std::function<void(RLL&)> remove;
    const char* rest;  // the walk after the removal
    const char* left;  // the list afterwards
  };
  // In each case the cursor stands on entry cursorAt of a b c d; rest is what Next gives after the
  // removal and left is the list afterwards.
  const Case cases[] = {
      {"RemoveCurrent at the head", 0, [](RLL& l) { l.RemoveCurrent(); }, "b c d", "b c d"},
      {"RemoveCurrent in the middle", 1, [](RLL& l) { l.RemoveCurrent(); }, "c d", "a c d"},
      {"RemoveCurrent at the tail", 3, [](RLL& l) { l.RemoveCurrent(); }, "", "a b c"},
      {"RemoveHead", 0, [](RLL& l) { l.RemoveHead(); }, "b c d", "b c d"},
      {"RemoveTail", 3, [](RLL& l) { l.RemoveTail(); }, "", "a b c"},
      {"Remove by name", 1, [](RLL& l) { l.Remove("b"); }, "c d", "a c d"},
      {"RemoveAt", 2, [](RLL& l) { l.RemoveAt(2); }, "d", "a b d"},
      {"RemovePointer", 1, [](RLL& l) { l.RemovePointer(l.GetAt(1)); }, "c d", "a c d"},
      {"another entry", 1, [](RLL& l) { l.Remove("c"); }, "d", "a b d"},
      {"Clear", 1, [](RLL& l) { l.Clear(); }, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RLL list;
    Fill(list, {"a", "b", "c", "d"});
    list.First();
    // cursorAt counts Next calls after First, so 0 is the head and 3 is the tail d.
    for (int32_t i = 0; i < c.cursorAt; ++i) list.Next();
    c.remove(list);
    // Taking out the cursor's entry moves the cursor back to the entry before it; for example,
    // removing b in the middle leaves the cursor on a, so the walk goes on "c d".
    EXPECT_EQ(RestOfWalk(list), c.rest);
    EXPECT_EQ(ValueNames(list), c.left);
  }
}

TEST_F(RLLTest, RLL_OwningListFreesValuesAndAnswersNoneFromEveryRemoval) {
  // An owning list frees its values itself, so a removal has nothing left to hand back.
  RLL list(4, true);
  const char* names[] = {"a", "b", "c", "d", "e", "f"};
  for (const char* name : names) RLLAddByteValue(&list, name, 0x1234);
  // Only the low byte of 0x1234 is stored, which reads back as 0x34.
  EXPECT_EQ(*static_cast<unsigned char*>(list.Find("a")), 0x34);
  list.First();
  list.Next();
  EXPECT_EQ(list.RemoveCurrent(), nullptr);
  EXPECT_EQ(list.RemoveHead(), nullptr);
  EXPECT_EQ(list.RemoveTail(), nullptr);
  EXPECT_EQ(list.Remove("c"), nullptr);
  EXPECT_EQ(list.RemoveAt(0), nullptr);
  // Six entries minus five removals leaves one, which the destructor frees.
  EXPECT_EQ(list.GetCount(), 1);
  // The last value is freed by the destructor; the sanitizer build reports a leak or double free.
}

TEST_F(RLLTest, RLL_SeekPointerFindsTheFirstHolderOrWarns) {
  RLL list;
  Fill(list, {"a", "b", "c"});
  list.AddTail("b again", Value("b"));
  // With b's value held by both "b" and "b again", the cursor goes to the first holder from the
  // head, so the walk goes on "c b".
  list.SeekPointer(Value("b"));
  EXPECT_STREQ(list.GetCurrentName(), "b");
  EXPECT_EQ(RestOfWalk(list), "c b");

  RLL empty;
  void* missing = Value("missing");
  char expected[96];
  std::snprintf(expected, sizeof expected, "WARNING:  Pointer %p not found in RLL!\n", missing);
  LogCapture log;
  empty.SeekPointer(missing);
  list.SeekPointer(missing);
  // Each failed seek writes one warning, even on an empty list, and leaves the cursor with no
  // current entry.
  EXPECT_EQ(log.Text(), std::string(expected) + expected);
  EXPECT_EQ(empty.GetCurrent(), nullptr);
  EXPECT_EQ(list.GetCurrent(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
}

TEST_F(RLLTest, RLL_ForEachVisitsInOrderWithoutMovingTheCursor) {
  RLL list;
  Fill(list, {"a", "b", "c"});
  list.First();
  list.Next();
  std::string forward, backward;
  list.ForEach([&](void* v) { forward += NameOf(v); });
  list.ForEachFromTail([&](void* v) { backward += NameOf(v); });
  EXPECT_EQ(forward, "abc");
  EXPECT_EQ(backward, "cba");
  // The cursor stays on b, where it was before either walk.
  EXPECT_STREQ(list.GetCurrentName(), "b");
}

// A visit that runs a script may change the list it is called from; the walk goes on from where it
// stood and reaches what was added ahead of it.
TEST_F(RLLTest, RLL_ForEachSurvivesChangesDuringTheWalk) {
  struct Case {
    const char* what;
    bool fromTail;
    std::function<void(RLL&, const std::string& visiting)> change;
    const char* visited;
    const char* left;
  };
  // Each change runs during the visit of the named entry; visited is the order of visits and left
  // is the list's names when the walk ends.
  const Case cases[] = {
      {"removes itself", false, [](RLL& l, const std::string& v) { l.Remove(v.c_str()); }, "abcd",
       ""},
      {"removes the next entry", false,
       [](RLL& l, const std::string& v) {
         // c is removed before the walk reaches it, so c is never visited.
         if (v == "b") l.Remove("c");
       },
       "abd", "a b d"},
      {"removes an entry already visited", false,
       [](RLL& l, const std::string& v) {
         if (v == "c") l.Remove("a");
       },
       "abcd", "b c d"},
      {"clears the list", false,
       [](RLL& l, const std::string& v) {
         if (v == "b") l.Clear();
       },
       "ab", ""},
      {"clears and refills", false,
       [this](RLL& l, const std::string& v) {
         if (v == "b") {
           // After the clear the walk goes on into the new entry n, reaching it as the entry after
           // the cleared b.
           l.Clear();
           l.AddTail("n", Value("n"));
         }
       },
       "abn", "n"},
      {"adds at both ends", false,
       [this](RLL& l, const std::string& v) {
         if (v == "a") {
           // A head added behind the walk is not visited, while a tail added ahead of it is,
           // giving "abcdt".
           l.AddHead("h", Value("h"));
           l.AddTail("t", Value("t"));
         }
       },
       "abcdt", "h a b c d t"},
      {"removes the tail it stands on, then appends", false,
       [this](RLL& l, const std::string& v) {
         if (v == "d") {
           // The walk stands on d as it is removed, yet it still reaches the t appended after it.
           l.Remove("d");
           l.AddTail("t", Value("t"));
         }
       },
       "abcdt", "a b c t"},
      {"walks again", false, [](RLL& l, const std::string&) { l.ForEach([](void*) {}); }, "abcd",
       "a b c d"},
      {"tail first, removes the next", true,
       [](RLL& l, const std::string& v) {
         if (v == "d") l.Remove("c");
       },
       "dba", "a b d"},
      {"tail first, adds at both ends", true,
       [this](RLL& l, const std::string& v) {
         if (v == "d") {
           // Walking from the tail mirrors this: h, ahead of the walk, is visited and t, behind
           // it, is not.
           l.AddHead("h", Value("h"));
           l.AddTail("t", Value("t"));
         }
       },
       "dcbah", "h a b c d t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RLL list;
    Fill(list, {"a", "b", "c", "d"});
    std::string visited;
    auto visit = [&](void* v) {
      visited += NameOf(v);
      // The change gets the visited entry's name, which is what Remove takes.
      c.change(list, NameOf(v));
    };
    if (c.fromTail)
      list.ForEachFromTail(visit);
    else
      list.ForEach(visit);
    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(Names(list), c.left);
  }
}

// A fetching walk visits as ForEach does; before each visit the far hook gets a value of the list
// (the tail's past the end) and the near hook the live entry that many further on, or nothing.
TEST_F(RLLTest, RLL_AFetchingWalkVisitsAsForEachAndHandsOnTheEntriesAhead) {
  struct Case {
    const char* what;
    std::function<void(RLL&, const std::string& visiting)> change;
    const char* visited;
    const char* far;
    const char* near;
  };
  // With far 2 and near 1 on a b c d e, visiting a feeds far c and near b; at d, far is past the
  // end and gets the tail e; at e, near gets nothing, hence far "cdeee" and near "bcde".
  const Case cases[] = {
      {"no change", [](RLL&, const std::string&) {}, "abcde", "cdeee", "bcde"},
      {"removes an entry ahead",
       [](RLL& l, const std::string& v) {
         // The removed c is not visited and is not handed to the near hook once it is gone.
         if (v == "a") l.Remove("c");
       },
       "abde", "cdeee", "bde"},
      {"appends",
       [this](RLL& l, const std::string& v) {
         if (v == "d") l.AddTail("t", Value("t"));
       },
       "abcdet", "cdeett", "bcdet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RLL list;
    Fill(list, {"a", "b", "c", "d", "e"});
    std::string visited, far, near;
    list.ForEachFetching(
        2, [&](void* v) { far += NameOf(v); }, 1, [&](void* v) { near += NameOf(v); },
        [&](void* v) {
          visited += NameOf(v);
          c.change(list, NameOf(v));
        });
    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(far, c.far);
    EXPECT_EQ(near, c.near);
  }
}

// Entries removed during a walk wait for its end before they leave the storage; meanwhile every
// other operation, the shared cursor included, sees the list as it is.
TEST_F(RLLTest, RLL_RemovalsDuringAWalkAreInvisibleToEveryOtherOperation) {
  RLL list;
  Fill(list, {"a", "b", "c", "d"});
  list.First();
  list.Next();
  // The cursor is set before the walk so that the visit can remove the cursor's own entry.
  list.Next();  // the cursor on c
  std::string seen;
  list.ForEach([&](void* v) {
    if (NameOf(v) != "a") return;
    list.Remove("b");
    // Its neighbour b is already removed, so the cursor steps back over it to a.
    list.RemoveCurrent();  // c: the cursor steps back to a
    seen += NameOf(list.GetCurrent()) + " ";
    seen += Contents(list) + " ";
    seen += std::to_string(list.GetCount()) + " ";
    seen += NameOf(list.Find("b")) + " ";
    // Next and Prev skip the removed b and c, even though they stay in storage until the walk
    // ends.
    seen += NameOf(list.Next()) + " ";  // d, over the removed entries
    seen += NameOf(list.Prev()) + " ";  // back to a
    list.AddHead("h", Value("h"));
    // The new head h shifts a to index 1, and the cursor stays on a.
    seen += NameOf(list.GetAt(1)) + " " + NameOf(list.GetCurrent());
  });
  EXPECT_EQ(seen, "a a=a d=d 2 none d a a a");
  // Once the walk has ended the cursor still names its entry.
  EXPECT_EQ(Contents(list), "h=h a=a d=d");
  EXPECT_EQ(NameOf(list.GetCurrent()), "a");
  EXPECT_EQ(NameOf(list.Next()), "d");
  EXPECT_EQ(NameOf(list.Prev()), "a");
  EXPECT_EQ(NameOf(list.Prev()), "h");
}

TEST_F(RLLTest, RLL_DecrementCountToZeroEmptiesTheList) {
  // An owning list filled with byte values, so the entries emptied by the count reaching zero are
  // freed by the list.
  RLL list(4, true);
  RLLAddByteValue(&list, "a", 1);
  RLLAddByteValue(&list, "b", 2);
  list.DecrementCount();
  EXPECT_EQ(list.GetCount(), 1);
  list.DecrementCount();
  EXPECT_EQ(list.GetCount(), 0);
  // With the count at zero, nothing is left to walk or to find.
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Find("a"), nullptr);
}

TEST_F(RLLTest, RLL_WatcherHearsEveryValueThatEntersOrLeaves) {
  // Records each Entered as "+name" and each Left as "-name", in order.
  struct Recorder : RLL::Watcher {
    std::function<std::string(void*)> name;
    std::string heard;
    void Entered(void* value) override { heard += " +" + name(value); }
    void Left(void* value) override { heard += " -" + name(value); }
  } recorder;
  recorder.name = [this](void* value) { return NameOf(value); };
  RLL list;
  list.SetWatcher(&recorder);
  Fill(list, {"a", "b", "c"});
  list.AddHead("d", Value("d"));
  // A replacement reports the old value leaving before the new one entering, giving "-b +e".
  list.ReplaceValue("b", Value("e"));
  list.Remove("a");
  // At this point the list is d e c, so index 0 is d.
  list.RemoveAt(0);
  list.First();
  list.RemoveCurrent();
  list.RemovePointer(Value("c"));
  Fill(list, {"f", "g"});
  list.RemoveHead();
  list.RemoveTail();
  Fill(list, {"h", "i"});
  // Clear reports each value leaving, from the head to the tail.
  list.Clear();
  EXPECT_EQ(recorder.heard, " +a +b +c +d -b +e -a -d -e -c +f +g -f -g +h +i -h -i");
  // With the watcher unset, j's entry adds nothing to what was heard.
  list.SetWatcher(nullptr);
  Fill(list, {"j"});
  EXPECT_EQ(recorder.heard, " +a +b +c +d -b +e -a -d -e -c +f +g -f -g +h +i -h -i");
}

}  // namespace
