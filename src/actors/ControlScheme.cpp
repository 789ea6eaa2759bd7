/*
 * Places the player on screen for the camera and, outside the isometric map mode, draws its shadow
 * and sprite into the target image. The player's movement state is shown first and the target is
 * made the drawing target before any drawing.
 */
#include "actors/ControlScheme.h"

#include "actors/Player.h"
#include "core/Convert.h"
#include "resources/ImageObject.h"
#include "world/Camera.h"

void ControlScheme::DrawWalking(Player& player, ImageObject* target, Camera& camera, bool projected,
                                bool shadow) {
  player.ShowMovementState();
  if (target != nullptr) target->SetAsTarget();
  const float x = player.GetXPos(), y = player.GetYPos(), z = player.GetZPos();
  const auto onView = [&] {
    player.SetScreenPosition(ToInt32(x - static_cast<float>(camera.GetViewX())),
                             ToInt32(y - static_cast<float>(camera.GetViewY()) + z));
  };
  // In map mode 1 a projected position is isometric: for example x 10, y 0, z 0 gives (10 - 0 +
  // 225, 0 + 160 + 5 + 85) = (235, 250).
  if (camera.GetMapModeFlag() == 1) {
    if (projected) {
      player.SetScreenPosition(ToInt32(x - y + 225.0f),
                               ToInt32(z + 160.0f + (x + y) * 0.5f + 85.0f));
    } else {
      onView();
    }
    // The isometric renderer draws the player between its blocks.
    return;
  }
  onView();
  // Without a target only the screen position is updated.
  if (target == nullptr) return;
  const int32_t screenX = player.GetScreenX(), screenY = player.GetScreenY();
  ImageObject* shadowImage = player.GetShadow(1);
  if (shadow && shadowImage != nullptr) {
    // The screen y already includes z, so taking z off again puts the shadow at the ground
    // position, 34 to the right.
    shadowImage->DrawAt(SaturatingAdd(screenX, 34), ToInt32(static_cast<float>(screenY) - z), 0);
  }
  if (ImageObject* sprite = player.GetSprite()) {
    // The sprite's corner sits 48 left of and 75 above the screen position.
    sprite->Draw(SaturatingAdd(screenX, -48), SaturatingAdd(screenY, -75));
  }
}
