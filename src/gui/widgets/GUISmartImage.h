#pragma once

#include <cstdint>

#include "core/script/PropertyRef.h"
#include "gui/widgets/GUIBaseObject.h"

// Shows whatever image a routed image-pointer property points to when it is drawn; it stays dirty
// and is drawn again every frame, so a pointer that moved, or a picture redrawn in place, shows on
// the next frame. Nothing (children included) while the pointer is empty or its owner is gone.
class GUISmartImage : public GUIBaseObject {
 public:
  static constexpr int32_t kTypeCode = 3101;

  GUISmartImage();

  // Watches the property when it is an image pointer; any other answer changes nothing.
  void SetImage(const char* owner, const char* object, const char* property);
  // The image the watched pointer holds now; none when there is none.
  ImageObject* GetWatchedImage() const;

 protected:
  void Draw(const GUIContext& context) override;
  bool DescribeDraw(DrawInputs& inputs) const override;

 private:
  PropertyRef watched;
};
