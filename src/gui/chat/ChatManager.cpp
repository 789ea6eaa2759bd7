/*
 * Keeps the chat log. Update takes a submitted line from the watched input box, puts it at the
 * front of the log and rebuilds the ten slot pointers. GetPropertyAddress turns "Log|N" into a
 * reference to slot N. The watched box is held as a raw pointer checked against its lifetime
 * token, so a destroyed box reads as none.
 */
#include "gui/chat/ChatManager.h"

#include <cctype>
#include <cstring>
#include <optional>

#include "gui/widgets/GUIInputTextBox.h"

ChatManager::ChatManager()
    : routerSlot(PropertyOwner::ChatLog, [this](const char*) -> PropertyHolder* { return this; }) {}

void ChatManager::SetWatchedBox(GUIInputTextBox* box) {
  watched = box;
  // Clearing the box also drops the token, so a stale token cannot revive a box.
  watchedAlive = box != nullptr ? box->GetLifetimeToken() : LifetimeToken();
}

GUIInputTextBox* ChatManager::GetWatchedBox() const {
  return watchedAlive.IsAlive() ? watched : nullptr;
}

void ChatManager::Update() {
  GUIInputTextBox* box = GetWatchedBox();
  if (box == nullptr) return;
  std::optional<std::string> line = box->TakeSubmittedString();
  if (!line || line->empty()) return;
  lines.push_front(std::move(*line));
  // A new line moves every older line down one slot, so all ten pointers are rebuilt. With three
  // lines, slots 0 to 2 point at them and slots 3 to 9 hold null.
  for (size_t i = 0; i < slots.size(); ++i) slots[i] = i < lines.size() ? &lines[i] : nullptr;
}

PropertyRef ChatManager::GetPropertyAddress(const char*, const char* property) {
  static constexpr char kPrefix[] = "Log|";
  constexpr size_t kPrefixLength = sizeof(kPrefix) - 1;
  if (property == nullptr || std::strncmp(property, kPrefix, kPrefixLength) != 0) {
    return PropertyRef();
  }
  // At most two characters: a sign and a digit, or two digits. Blanks are not skipped.
  const char* at = property + kPrefixLength;
  // Reads at most two characters: "Log|7x" reads 7, "Log|123" reads 12 and is rejected, "Log|-1"
  // reads -1 and is rejected, and "Log|" reads 0.
  const char* const end = at + strnlen(at, 2);
  int sign = 1;
  if (at < end && (*at == '-' || *at == '+')) sign = *at++ == '-' ? -1 : 1;
  int number = 0;
  while (at < end && std::isdigit(static_cast<unsigned char>(*at)))
    number = number * 10 + *at++ - '0';
  number *= sign;
  if (number < 0 || number >= kSlotCount) return PropertyRef();
  // The reference carries this manager's own token, so it dies with the manager. An empty slot
  // passes null.
  return PropertyRef::TextSlot(slots[number], GetLifetimeToken());
}
