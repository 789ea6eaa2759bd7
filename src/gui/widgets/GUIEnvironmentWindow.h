#pragma once

#include <cstdint>

#include "gui/widgets/GUIBaseObject.h"

class Camera;
class ImageObject;

// The view of the world. Every drawn frame it draws the world of the active camera: the map's
// first pass, the shooter enemies, the entities, the objects, its own children (scaled with the
// world), then the map's second pass. It consumes no input itself, so a click on the world reaches
// the map.
//
// A window of the camera's size draws the world straight onto its parent's image; a window of
// another size draws it into the camera's view image and scales that onto the parent. A bordered
// window, or one reaching past its parent's image, goes through its own buffer as other widgets
// do: its border replaces the world's pixels, alpha included.
class GUIEnvironmentWindow : public GUIBaseObject {
 public:
  static constexpr int32_t kTypeCode = 3500;

  GUIEnvironmentWindow();

  // The active camera's view image on the last frame; borrowed, and only valid during that frame
  // (a camera that is removed or resized takes it away). It holds the world only when the window
  // scales it: nothing else reads a camera's view, which no property or script function gives out.
  const ImageObject* GetView() const { return view; }

 protected:
  bool OnInput(GUIContext& context, int32_t event, int32_t x, int32_t y) override;
  void Draw(const GUIContext& context) override;
  bool RenderOnto(const GUIContext& context, const ImageObject& parentImage) override;
  PropertyRef GetPropertyAddress(const char* object, const char* property) override;

 private:
  // The active camera; with none, "Default" becomes active. None only without a camera manager
  // or a "Default" camera.
  static Camera* TakeActiveCamera();
  // The whole frame into the target, which is the window's size.
  void DrawInto(const GUIContext& context, ImageObject& target);
  void DrawWorld(const GUIContext& context, ImageObject& target, Camera& camera);

  ImageObject* view = nullptr;
};
