/*
 * Maps the GUI manager's mouse position into world coordinates and opens an NPC's dialogue through
 * the dialogue window. MouseInWorld searches the widget tree front to back for the shown
 * environment window under the mouse. It takes that window's screen rectangle by summing ancestor
 * offsets, scales the mouse's offset inside it to the active camera's view size, and adds the
 * view's corner. Open registers the NPC with the entity manager, runs its script with the window's
 * last response at -2, and writes -1 afterwards only if the window survived the script.
 */
#include "gui/dialogue/GUIDialogueOpener.h"

#include <string>

#include "actors/npc/NPCStaticDialogue.h"
#include "core/Convert.h"
#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/script/LuaManager.h"
#include "gui/GUIManager.h"
#include "gui/dialogue/GUIDialogueManager.h"
#include "gui/widgets/GUIBaseObject.h"
#include "gui/widgets/GUIEnvironmentWindow.h"
#include "world/Camera.h"
#include "world/CameraManager.h"

namespace {

struct ScreenRect {
  int64_t left, top, width, height;
};

// Left and top are in the parent's coordinates, so each ancestor's left and top are added while
// width and height stay. For example, a widget at (10, 5) in a top-level parent at (100, 50) lands
// at (110, 55). The sums are 64-bit, so adding 32-bit offsets cannot overflow.
ScreenRect OnScreen(const GUIBaseObject& widget) {
  ScreenRect rect{widget.GetLeft(), widget.GetTop(), widget.GetWidth(), widget.GetHeight()};
  for (const GUIBaseObject* up = widget.GetParent(); up != nullptr; up = up->GetParent()) {
    rect.left += up->GetLeft();
    rect.top += up->GetTop();
  }
  return rect;
}

// Front to back, parents before their children, as a click is offered.
const GUIBaseObject* EnvironmentWindowAt(const TypedRLL<GUIBaseObject>& list, int64_t x,
                                         int64_t y) {
  for (const GUIBaseObject* widget : list.Values()) {
    // Skipping a hidden widget also skips its subtree, since IsShown is false for everything under
    // it.
    if (!widget->IsShown()) continue;
    const ScreenRect rect = OnScreen(*widget);
    if (widget->GetType() == GUIEnvironmentWindow::kTypeCode && rect.left <= x &&
        x <= rect.left + rect.width && rect.top <= y && y <= rect.top + rect.height) {
      return widget;
    }
    // Children are searched only when the widget itself is not a matching environment window,
    // which keeps a parent ahead of its children.
    if (const GUIBaseObject* inner = EnvironmentWindowAt(widget->GetChildren(), x, y)) {
      return inner;
    }
  }
  return nullptr;
}

int64_t Scaled(int64_t offset, int64_t viewSize, int64_t windowSize) {
  // Zero or negative sizes leave the offset unscaled, which covers a missing camera passed as 0
  // and avoids a division by zero. For example, offset 100 in a 400-wide window with an 800-wide
  // view gives 200.
  return windowSize > 0 && viewSize > 0 ? offset * viewSize / windowSize : offset;
}

}  // namespace

WorldPoint GUIDialogueOpener::MouseInWorld() {
  if (gGUIManager == nullptr) return {0, 0};
  const int64_t x = ToInt32(gGUIManager->GetMouseX());
  const int64_t y = ToInt32(gGUIManager->GetMouseY());
  const Camera* camera = gCameraManager != nullptr ? gCameraManager->GetActiveCamera() : nullptr;
  int64_t worldX = x;
  int64_t worldY = y;
  // With no environment window under the mouse, the screen coordinates pass through unscaled.
  if (const GUIBaseObject* window = EnvironmentWindowAt(gGUIManager->GetTopLevel(), x, y)) {
    const ScreenRect rect = OnScreen(*window);
    worldX = Scaled(x - rect.left, camera != nullptr ? camera->GetWidth() : 0, rect.width);
    worldY = Scaled(y - rect.top, camera != nullptr ? camera->GetHeight() : 0, rect.height);
  }
  if (camera != nullptr) {
    worldX += camera->GetViewX();
    worldY += camera->GetViewY();
  }
  return {ToInt32(static_cast<double>(worldX)), ToInt32(static_cast<double>(worldY))};
}

void GUIDialogueOpener::Open(NPCStaticDialogue& npc, const char* path) {
  GUIDialogueManager* window = FindDialogueManager();
  if (window == nullptr) {
    Log("Couldn't find Dialogue Manager\n");
    return;
  }
  if (gEntityManager != nullptr) gEntityManager->SetDialogueNPC(&npc);
  // The token is taken before the script runs, because the script may destroy the window; IsAlive
  // then guards the final write.
  const LifetimeToken windowAlive = window->GetLifetimeToken();
  window->SetLastChatResponse(-2);
  if (gLuaManager != nullptr) {
    gLuaManager->ExecuteScript(path, GUIDialogueManager::kDialogueScriptCode);
  }
  if (windowAlive.IsAlive()) window->SetLastChatResponse(-1);
}
