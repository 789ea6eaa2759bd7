#include "gui/widgets/GUIEnvironmentWindow.h"

#include "actors/objects/ObjectManager.h"
#include "actors/shooter/ShooterMiniGameManager.h"
#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "gui/GUIContext.h"
#include "resources/HeldDrawing.h"
#include "resources/ImageObject.h"
#include "world/Camera.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

namespace {
void DrawMapPass(ImageObject* view, Camera* camera, int32_t pass) {
  if (gMapManager != nullptr) gMapManager->Draw(view, camera, pass);
}
}  // namespace

GUIEnvironmentWindow::GUIEnvironmentWindow() { typeCode = kTypeCode; }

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

void GUIEnvironmentWindow::Draw(const GUIContext& context) { DrawInto(context, *buffer); }

bool GUIEnvironmentWindow::RenderOnto(const GUIContext& context, const ImageObject& parentImage) {
  ALLEGRO_BITMAP* parentBitmap = parentImage.GetBitmap();
  if (bordered || parentBitmap == nullptr || posX < 0 || posY < 0 ||
      int64_t{posX} + width > al_get_bitmap_width(parentBitmap) ||
      int64_t{posY} + height > al_get_bitmap_height(parentBitmap)) {
    return false;
  }
  // Without a view nothing is drawn: the buffer road shows the window transparent, as it always
  // has, and says why.
  Camera* camera = TakeActiveCamera();
  if (camera == nullptr || camera->GetImage() == nullptr) return false;
  // The window's rectangle of the parent: drawing into it lands there and nowhere else.
  ALLEGRO_BITMAP* area = al_create_sub_bitmap(parentBitmap, posX, posY, width, height);
  if (area == nullptr) return false;
  {
    ImageObject window;
    window.Wrap(area, &gOpenGLMode);
    DrawInto(context, window);
  }
  parentImage.SetAsTarget();
  al_destroy_bitmap(area);
  return true;
}

void GUIEnvironmentWindow::DrawInto(const GUIContext& context, ImageObject& target) {
  Camera* camera = TakeActiveCamera();
  if (camera == nullptr) return;
  camera->FollowPlayerInFrame(context.GetFrameCount());
  view = camera->GetImage();
  if (view == nullptr) {
    Log("Camera does not have an active view...\n");
    return;
  }
  if (camera->GetWidth() == width && camera->GetHeight() == height) {
    DrawWorld(context, target, *camera);
  } else {
    DrawWorld(context, *view, *camera);
    target.SetAsTarget();
    view->DrawScaled(0, 0, camera->GetWidth(), camera->GetHeight(), 0, 0, width, height, 0);
  }
  // Drawn again next frame: the world moves whether or not anything marks the window.
  dirty = true;
}

void GUIEnvironmentWindow::DrawWorld(const GUIContext& context, ImageObject& target,
                                     Camera& camera) {
  target.SetAsTarget();
  target.ClearToBlack();
  // The OpenGL road clears without making the target current.
  target.SetAsTarget();
  DrawMapPass(&target, &camera, 0);
  {
    // The actors draw only images: runs of one bitmap go to the renderer together.
    const HeldDrawing hold;
    if (gShooterMiniGameManager != nullptr) gShooterMiniGameManager->Draw(&target, &camera);
    if (gEntityManager != nullptr) gEntityManager->Draw(&target, &camera);
    if (gObjectManager != nullptr) gObjectManager->Draw(&target, &camera);
  }
  RenderChildren(context, target);
  DrawMapPass(&target, &camera, 1);
}
