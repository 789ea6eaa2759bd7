#include "core/GenericQueue.h"

void GenericQueue::Push(const char* name, int32_t value) {
  if (!nodes) nodes = std::make_unique<Fifo<Node>>();
  nodes->Push(Node{name != nullptr ? name : "", value});
  ++count;
}

int32_t GenericQueue::Pop() {
  // Emptiness is the nodes' own: a derived queue's count says nothing about them.
  if (!nodes || nodes->Empty()) return 0;
  const int32_t value = nodes->Front().value;
  nodes->Pop();
  --count;
  return value;
}

int32_t GenericQueue::PeekValue() const {
  return !nodes || nodes->Empty() ? 0 : nodes->Front().value;
}

void GenericQueue::Reset() {
  if (!nodes) return;
  count -= static_cast<int32_t>(nodes->Size());
  nodes->Clear();
}
