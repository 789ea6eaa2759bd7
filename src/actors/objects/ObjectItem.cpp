/*
 * Builds an item that a push can move: its own physics pack moves its box, and it is drawn rotated
 * by the pack's angle above a ground shadow. The constructor binds the pack to the item's
 * dimensions and angle. Update lets the pack move the centre and then recomputes the box from it.
 * Draw turns the box into screen space and hands off to DrawAt, which draws the shadow first and
 * the item over it.
 */
#include "actors/objects/ObjectItem.h"

#include <cstdlib>

#include "actors/ai/AIBasePackage.h"
#include "core/Convert.h"
#include "core/Globals.h"
#include "resources/DataLibrary.h"
#include "resources/ImageObject.h"
#include "world/Camera.h"

ObjectItem::ObjectItem(int32_t x, int32_t y, int32_t z, int32_t w, int32_t h, int32_t d,
                       ImageObject* picture) {
  typeCode = ObjectType::kItem;
  SetCoordinates(x, y, z);
  SetSize(w, h, d);
  physicsAngle = 0.0f;
  physics = &pack;
  // The pack moves dimensions and turns physicsAngle through these pointers, so both must stay
  // members of this same item.
  pack.Bind(&dimensions, &physicsAngle);
  pack.SetSpeedLimits(-kStartSpeedLimit, kStartSpeedLimit, -kStartSpeedLimit, kStartSpeedLimit,
                      -kStartSpeedLimit, kStartSpeedLimit);
  RecomputeBounds();
  image = picture;
  if (gDataLibrary != nullptr) {
    static constexpr const char* kNames[] = {"ShadowL", "ShadowM", "ShadowS", "ShadowT"};
    for (size_t i = 0; i < shadows.size(); ++i) {
      // Without a data library every shadow stays none, and DrawAt then skips the shadow.
      shadows[i] = gDataLibrary->GetEntry<ImageObject>("Images", "Misc", "Shadows", kNames[i]);
    }
  }
}

void ObjectItem::Update() {
  if (!physics) return;
  physics->Update();
  RecomputeBounds();
}

void ObjectItem::Draw(ImageObject* target, Camera* camera) {
  int32_t left, top;
  ViewCorner(camera, left, top);
  // The y is minY plus maxZ minus the camera top: minY 100 and maxZ 20 with top 0 draw at 120. The
  // 64-bit sums saturate, so far-off boxes cannot overflow.
  DrawAt(target, SaturatingAdd(dimensions.minX, -int64_t{left}),
         SaturatingAdd(int64_t{dimensions.minY} + dimensions.maxZ, -int64_t{top}));
}

void ObjectItem::OnImpulse(int32_t x, int32_t y, int32_t z, float fx, float fy, float fz) {
  if (!physics) return;
  // Each axis must lie within 19 of the push point; the difference is taken in 64 bits so extreme
  // coordinates cannot overflow.
  const auto near = [](int32_t a, int32_t b) { return std::llabs(int64_t{a} - b) <= 19; };
  if (!near(dimensions.x, x) || !near(dimensions.y, y) || !near(dimensions.z, z)) return;
  // r1 and r2 lie in -50..50, so fy gains at most ±2.5 and fz at most ±5.
  const int r1 = std::rand() % 101 - 50;
  const int r2 = std::rand() % 101 - 50;
  physics->ApplyForce(fx, fy + static_cast<float>(r1 / 20.0), fz + static_cast<float>(r2 / 10.0));
}

void ObjectItem::DrawAt(ImageObject* target, int32_t x, int32_t y) {
  if (image == nullptr || target == nullptr) return;
  target->SetAsTarget();
  if (ImageObject* shadow = shadows[kShadowT]) {
    // The shadow sits 14 left of the item and 10 above y minus maxZ, which takes back the lift
    // that Draw added.
    shadow->DrawAt(WrapAdd(x, -14), SaturatingAdd(int64_t{y} - dimensions.maxZ, -10), 0);
  }
  image->DrawRotated(16, 16, x, y, physicsAngle, 0);
}

PropertyRef ObjectItem::GetSubclassPropertyAddress(const char* name) {
  if (!physics) return PropertyRef();
  return physics->GetPropertyAddress(name, GetLifetimeToken());
}

void ObjectItem::RecomputeBounds() { ::RecomputeBounds(dimensions); }
