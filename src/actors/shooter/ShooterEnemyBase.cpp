/*
 * Holds a shooter enemy's rectangle and pictures. SetRect stores the centre and size and derives
 * integer bounds; subclasses move the centre and call RecomputeRect; drawing goes through
 * DrawWithOffset to DrawAt, which falls back to the borrowed image.
 */
#include "actors/shooter/ShooterEnemyBase.h"

#include "core/Convert.h"
#include "resources/ImageObject.h"

ShooterEnemyBase::ShooterEnemyBase() { typeCode = ShooterEnemyType::kBase; }

ShooterEnemyBase::~ShooterEnemyBase() {
  // Only the owned image is freed; the fallback image is borrowed.
  if (image == nullptr) return;
  image->Destroy();
  delete image;
}

void ShooterEnemyBase::Set(int32_t firstValue, int32_t secondValue) {
  first = firstValue;
  second = secondValue;
}

void ShooterEnemyBase::SetRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  centreX = static_cast<float>(x);
  centreY = static_cast<float>(y);
  width = w;
  height = h;
  RecomputeRect();
}

void ShooterEnemyBase::RecomputeRect() {
  // The halves are truncated by integer division first, so an odd size loses a pixel: a width of 5
  // around a centre of 10 gives 8 to 12.
  const float halfWidth = static_cast<float>(width / 2);
  const float halfHeight = static_cast<float>(height / 2);
  minX = ToInt32(centreX - halfWidth);
  maxX = ToInt32(centreX + halfWidth);
  minY = ToInt32(centreY - halfHeight);
  maxY = ToInt32(centreY + halfHeight);
}

void ShooterEnemyBase::DrawWithOffset(ImageObject* target, int32_t ox, int32_t oy) {
  // The corner and offset are summed in 64 bits before the saturating add with the caller's
  // offset.
  DrawAt(target, SaturatingAdd(int64_t{minX} + drawOffsetX, ox),
         SaturatingAdd(int64_t{minY} + drawOffsetY, oy));
}

void ShooterEnemyBase::DrawAt(ImageObject* target, int32_t x, int32_t y) {
  ImageObject* picture = image != nullptr ? image : fallbackImage;
  if (picture == nullptr || target == nullptr) return;
  target->SetAsTarget();
  picture->DrawAt(x, y, drawFlags);
}
