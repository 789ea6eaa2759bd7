#include "gui/widgets/GUISmartImage.h"

#include "core/Globals.h"
#include "core/script/PropertyManager.h"

GUISmartImage::GUISmartImage() { typeCode = kTypeCode; }

void GUISmartImage::SetImage(const char* owner, const char* object, const char* property) {
  if (gPropertyManager == nullptr) return;
  PropertyRef found = gPropertyManager->Route(owner, object, property);
  if (gPropertyManager->GetType() == PropertyRef::kImagePointer) watched = found;
}

ImageObject* GUISmartImage::GetWatchedImage() const {
  ImageObject** slot = watched.ObjectAs<ImageObject*>(PropertyRef::kImagePointer);
  return slot != nullptr ? *slot : nullptr;
}

// The watched picture is one the program redraws in place (the player's sprite every frame):
// its pointer says nothing of its pixels, so it is drawn again every frame.
bool GUISmartImage::DescribeDraw(DrawInputs&) const { return GetWatchedImage() == nullptr; }

void GUISmartImage::Draw(const GUIContext& context) {
  if (const ImageObject* image = GetWatchedImage()) {
    image->DrawAt(0, 0, 0);
    RenderChildren(context, Buffer());
  }
}
