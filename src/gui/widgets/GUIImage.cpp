/*
 * Draws one picture from the data library at an offset inside the widget, then its children.
 * SetImage finds the picture and marks the widget and its parent dirty. DescribeDraw adds the
 * picture and the packed offset to the draw inputs. SkipDraw and Draw both clear the dirty flag
 * and pass on to the children.
 */
#include "gui/widgets/GUIImage.h"

#include "core/Globals.h"
#include "resources/DataLibrary.h"

GUIImage::GUIImage() { typeCode = kTypeCode; }

void GUIImage::SetImage(const char* name) {
  image = gDataLibrary != nullptr && name != nullptr ? gDataLibrary->FindByName<ImageObject>(name)
                                                     : nullptr;
  if (image != nullptr) {
    width = image->GetWidth();
    height = image->GetHeight();
    redrawEnabled = true;
  }
  // Drawing clears the dirty flag: without this the old picture would stay on screen.
  SetDirty();
  SetParentDirty();
}

bool GUIImage::DescribeDraw(DrawInputs& inputs) const {
  inputs.Add(image);
  // drawX fills the high 32 bits and drawY the low ones, so (1, 2) gives 0x0000000100000002;
  // casting through uint32_t keeps a negative coordinate's sign bits out of the other half.
  inputs.Add(static_cast<uint64_t>(static_cast<uint32_t>(drawX)) << 32 |
             static_cast<uint32_t>(drawY));
  return DescribeChildren(inputs);
}

void GUIImage::SkipDraw() {
  dirty = false;
  SkipChildren();
}

void GUIImage::Draw(const GUIContext& context) {
  if (image != nullptr) image->DrawAt(drawX, drawY, 0);
  dirty = false;
  RenderChildren(context, Buffer());
}
