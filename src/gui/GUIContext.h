#pragma once

#include <cstdint>

#include "core/Lifetime.h"
#include "core/TypedRLL.h"

class GUIBaseObject;

// What the widgets of one GUI tree act on, handed to them with every event and every draw: the
// mouse position and button, the last key, the frame being drawn, the top-level list, and the
// slots the widgets share (dragged object, focused input box, last touched scroll bar, last fired
// button). A slot reads none once the widget it names is destroyed.
class GUIContext {
 public:
  explicit GUIContext(TypedRLL<GUIBaseObject>& topLevel) : topLevel(topLevel) {}
  GUIContext(const GUIContext&) = delete;
  GUIContext& operator=(const GUIContext&) = delete;

  void SetMousePosition(float x, float y) {
    mouseX = x;
    mouseY = y;
  }
  float GetMouseX() const { return mouseX; }
  float GetMouseY() const { return mouseY; }
  void SetMouseButtonHeld(bool held) { mouseButtonHeld = held; }
  bool IsMouseButtonHeld() const { return mouseButtonHeld; }
  void SetLastKey(int32_t key) { lastKey = key; }
  int32_t GetLastKey() const { return lastKey; }
  // A new frame begins (the count wraps).
  void BeginFrame() { ++frames; }
  uint32_t GetFrameCount() const { return frames; }

  void SetFocusedInputBox(GUIBaseObject* box) { focusedInputBox.Set(box); }
  GUIBaseObject* GetFocusedInputBox() const { return focusedInputBox.Get(); }
  void SetDraggedObject(GUIBaseObject* object) { draggedObject.Set(object); }
  GUIBaseObject* GetDraggedObject() const { return draggedObject.Get(); }
  void SetLastTouchedScrollBar(GUIBaseObject* bar) { lastTouchedScrollBar.Set(bar); }
  GUIBaseObject* GetLastTouchedScrollBar() const { return lastTouchedScrollBar.Get(); }
  void SetLastFiredButton(GUIBaseObject* button) { lastFiredButton.Set(button); }
  GUIBaseObject* GetLastFiredButton() const { return lastFiredButton.Get(); }

  TypedRLL<GUIBaseObject>& GetTopLevel() { return topLevel; }
  // Moves the object to the head of the owner's children (the top level for none). An object not
  // in that list logs the list's warning and nothing moves.
  void BringToFront(GUIBaseObject* owner, GUIBaseObject* object);

 private:
  // A widget named by the GUI; it never keeps the widget alive and reads none once it is gone.
  class WidgetSlot {
   public:
    void Set(GUIBaseObject* named);
    GUIBaseObject* Get() const { return alive.IsAlive() ? widget : nullptr; }

   private:
    GUIBaseObject* widget = nullptr;
    LifetimeToken alive;
  };

  TypedRLL<GUIBaseObject>& topLevel;
  bool mouseButtonHeld = false;
  float mouseX = 320.0f;
  float mouseY = 240.0f;
  int32_t lastKey = -1;
  uint32_t frames = 0;
  WidgetSlot draggedObject;
  WidgetSlot lastTouchedScrollBar;
  WidgetSlot lastFiredButton;
  WidgetSlot focusedInputBox;
};
