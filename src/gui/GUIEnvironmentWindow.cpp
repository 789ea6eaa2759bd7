/*
 * Draws the world view every frame. The active camera, or "Default" when none is active, supplies
 * a view image. The map passes, the actors and the window's own children are drawn into that
 * image, which is then scaled into the window's buffer. The window never consumes input and offers
 * no properties.
 */
#include "gui/GUIEnvironmentWindow.h"

#include "actors/ObjectManager.h"
#include "actors/ShooterMiniGameManager.h"
#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "gui/GUIContext.h"
#include "resources/GLUtilities.h"
#include "resources/ImageObject.h"
#include "world/Camera.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

namespace {
// Skipped without a map manager; pass 0 goes before the actors, and pass 1 goes after the
// children.
void DrawMapPass(ImageObject* view, Camera* camera, int32_t pass) {
  if (gMapManager != nullptr) gMapManager->Draw(view, camera, pass);
}
}  // namespace

GUIEnvironmentWindow::GUIEnvironmentWindow() { typeCode = kTypeCode; }

// Always false, so DispatchMouse moves on to the widgets behind it.
bool GUIEnvironmentWindow::OnInput(GUIContext&, int32_t, int32_t, int32_t) { return false; }

PropertyRef GUIEnvironmentWindow::GetPropertyAddress(const char*, const char*) {
  return PropertyRef();
}

Camera* GUIEnvironmentWindow::TakeActiveCamera() {
  if (gCameraManager == nullptr) return nullptr;
  if (Camera* camera = gCameraManager->GetActiveCamera()) return camera;
  Log("Display Manager reports there is no active Camera.\n");
  Log("Setting the Active to the Default.\n");
  Camera* fallback = gCameraManager->FindCamera("Default");
  gCameraManager->SetActiveCamera(fallback);
  return fallback;
}

void GUIEnvironmentWindow::Draw(const GUIContext& context) {
  Camera* camera = TakeActiveCamera();
  if (camera == nullptr) return;
  camera->FollowPlayerInFrame(context.GetFrameCount());
  view = camera->GetImage();
  if (view == nullptr) {
    Log("Camera does not have an active view...\n");
    return;
  }
  DrawWorld(context, *camera);
  Buffer().SetAsTarget();
  // Scales the whole camera-sized view, from 0,0 to the camera's width and height, onto the
  // window's full width and height.
  view->DrawScaled(0, 0, camera->GetWidth(), camera->GetHeight(), 0, 0, width, height, 0);
  // Drawn again next frame: the world moves whether or not anything marks the window.
  dirty = true;
}

// The children are rendered into the view before the second map pass, so that pass draws over them
// and they are scaled along with the world.
void GUIEnvironmentWindow::DrawWorld(const GUIContext& context, Camera& camera) {
  view->SetAsTarget();
  view->ClearToBlack();
  // The OpenGL road clears without making the view the target.
  view->SetAsTarget();
  DrawMapPass(view, &camera, 0);
  {
    // The actors draw only images: the OpenGL road gathers the quads of each run of one bitmap.
    const GLHeldDrawing hold;
    if (gShooterMiniGameManager != nullptr) gShooterMiniGameManager->Draw(view, &camera);
    if (gEntityManager != nullptr) gEntityManager->Draw(view, &camera);
    if (gObjectManager != nullptr) gObjectManager->Draw(view, &camera);
  }
  RenderChildren(context, *view);
  DrawMapPass(view, &camera, 1);
}
