/*
 * Keeps the name index in step with the tree. Watch events add or drop a widget and, recursively,
 * its children, counting places so that a widget held twice stays until both places are gone.
 * Joining also makes the index watch that widget's children list, and leaving undoes it.
 */
#include "gui/GUINameIndex.h"

#include <algorithm>

#include "gui/widgets/GUIBaseObject.h"

void GUINameIndex::Entered(GUIBaseObject* widget) {
  if (widget != nullptr) Join(widget);
}

void GUINameIndex::Join(GUIBaseObject* widget) {
  // Only the first place adds the widget to byName and walks its children; later places only raise
  // the count.
  if (places[widget]++ > 0) return;
  byName[widget->GetName()].push_back(widget);
  widget->nameIndex = this;
  widget->children.SetWatcher(this);
  for (GUIBaseObject* child : widget->children.Values()) Entered(child);
}

// Only a widget the index knows is looked at: a list may still hold one that was destroyed.
void GUINameIndex::Left(GUIBaseObject* widget) {
  const auto found = places.find(widget);
  // Nothing happens while another place still holds the widget; for example, a count of 2 only
  // drops to 1.
  if (found == places.end() || --found->second > 0) return;
  places.erase(found);
  Unlist(widget, widget->GetName());
  widget->nameIndex = nullptr;
  widget->children.SetWatcher(nullptr);
  for (GUIBaseObject* child : widget->children.Values()) Left(child);
}

void GUINameIndex::Forget(GUIBaseObject* widget) {
  if (places.erase(widget) == 0) return;
  Unlist(widget, widget->GetName());
  widget->nameIndex = nullptr;
  widget->children.SetWatcher(nullptr);
}

void GUINameIndex::Renamed(GUIBaseObject* widget, const std::string& oldName) {
  // Only a widget of the tree moves from the old name's bucket to the new one.
  if (places.count(widget) == 0) return;
  Unlist(widget, oldName);
  byName[widget->GetName()].push_back(widget);
}

void GUINameIndex::Unlist(GUIBaseObject* widget, const std::string& name) {
  const auto found = byName.find(name);
  if (found == byName.end()) return;
  std::vector<GUIBaseObject*>& widgets = found->second;
  widgets.erase(std::remove(widgets.begin(), widgets.end(), widget), widgets.end());
  // An empty bucket is erased, so find misses a name that is no longer held.
  if (widgets.empty()) byName.erase(found);
}

GUIBaseObject* GUINameIndex::FindOnly(const char* name, int32_t type, bool& several) const {
  several = false;
  if (name == nullptr) return nullptr;
  const auto found = byName.find(name);
  if (found == byName.end()) return nullptr;
  GUIBaseObject* only = nullptr;
  for (GUIBaseObject* widget : found->second) {
    // Widgets that fail Is, such as those of another type, are skipped; a second match ends the
    // scan with `several` set.
    if (!widget->Is(name, type)) continue;
    if (only != nullptr) {
      several = true;
      return nullptr;
    }
    only = widget;
  }
  return only;
}
