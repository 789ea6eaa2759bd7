/*
 * Widget slots remember a widget with its lifetime token, and BringToFront moves a child to the
 * head of its list.
 */
#include "gui/GUIContext.h"

#include "gui/widgets/GUIBaseObject.h"

void GUIContext::WidgetSlot::Set(GUIBaseObject* named) {
  widget = named;
  alive = named != nullptr ? named->GetLifetimeToken() : LifetimeToken();
}

void GUIContext::BringToFront(GUIBaseObject* owner, GUIBaseObject* object) {
  TypedRLL<GUIBaseObject>& list = owner != nullptr ? owner->GetChildren() : topLevel;
  list.SeekPointer(object);
  // An object missing from the list leaves no current entry, so nothing moves.
  if (list.GetCurrent() == nullptr) return;
  list.RemoveCurrent();
  list.AddHead(object->GetName().c_str(), object);
}
