#pragma once

#include "core/Globals.h"
#include "core/script/ScriptCall.h"
#include "gui/GUIManager.h"
#include "gui/widgets/GUIBaseObject.h"

// What the GUI's widget functions are written with, one binding file per widget kind. None returns
// a result. Every one checks, in this order, its argument count (and texts), the GUI manager, the
// active object and, for a widget kind, the active object's type, and stops at the first failure
// with its own line.

// A widget kind as its functions check the active object: the class they act on, whether an object
// is of the kind, and the words of the failure when it is not ("Active Object is not a GUIButton").
template <class W, const char* WrongType>
struct WidgetKind {
  using Widget = W;
  static constexpr const char* kWrongType = WrongType;
  static bool Fits(const GUIBaseObject& object) { return object.GetType() == W::kTypeCode; }
};

// The functions every widget takes: any active object.
struct AnyWidget {
  using Widget = GUIBaseObject;
  static constexpr const char* kWrongType = "";
  static bool Fits(const GUIBaseObject&) { return true; }
};

// Begin for a function on the active widget of one kind: Begin's checks with the GUI manager, then
// the active object, then its type. Answers the widget, or none once a check has logged its line.
template <class Kind, TextSlot... Texts>
typename Kind::Widget* BeginWidget(ScriptCall& call, Arity arity, Texts&... texts) {
  GUIManager* gui = call.Begin(arity, gGUIManager, texts...);
  if (gui == nullptr) return nullptr;
  GUIBaseObject* active = gui->GetActiveObject();
  if (active == nullptr) {
    call.Fail("Active Object not set");
    return nullptr;
  }
  if (!Kind::Fits(*active)) {
    call.Fail("%s", Kind::kWrongType);
    return nullptr;
  }
  return static_cast<typename Kind::Widget*>(active);
}

// Every widget's and each window's dimensions.
template <class Kind>
int SetDimensions(ScriptCall& call) {
  if (typename Kind::Widget* widget = BeginWidget<Kind>(call, 4)) {
    widget->SetDimensions(call.Integer(1), call.Integer(2), call.Integer(3), call.Integer(4));
  }
  return 0;
}
