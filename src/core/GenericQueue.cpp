#include "core/GenericQueue.h"

void GenericQueue::Push(const char* name, int32_t value) {
  nodes.Push(Node{name != nullptr ? name : "", value});
  ++count;
}

int32_t GenericQueue::Pop() {
  // Emptiness is the nodes' own: a derived queue's count says nothing about them.
  if (nodes.Empty()) return 0;
  const int32_t value = nodes.Front().value;
  nodes.Pop();
  --count;
  return value;
}

int32_t GenericQueue::PeekValue() const { return nodes.Empty() ? 0 : nodes.Front().value; }

void GenericQueue::Reset() {
  count -= static_cast<int32_t>(nodes.Size());
  nodes.Clear();
}
