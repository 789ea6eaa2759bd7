/*
 * Runs a projectile. While the spawn delay lasts, it shows the spawn picture. After that, a timer
 * picks the animation frame, an optional pack moves the centre, and the target registry hears of
 * each box change. A pack that reports stopped makes it register a hit and die. Drawing goes
 * straight onto the world for a plain picture, or otherwise through the owned frame image, which
 * is painted again only when its inputs change. The destructor takes the projectile out of the
 * registry and destroys that frame.
 */
#include "actors/objects/ProjectileBase.h"

#include <cstring>
#include <utility>

#include "actors/ActorImage.h"
#include "actors/ai/AIBasePackage.h"
#include "actors/ai/Animation.h"
#include "actors/objects/TargetRegistry.h"
#include "core/Convert.h"
#include "core/Globals.h"
#include "resources/ImageObject.h"
#include "world/Camera.h"

ProjectileBase::ProjectileBase() { typeCode = ObjectType::kProjectile; }

ProjectileBase::~ProjectileBase() {
  if (gTargetRegistry != nullptr) gTargetRegistry->Forget(this);
  if (frame) frame->Destroy();
}

void ProjectileBase::Update() {
  // While the delay lasts, neither the timer nor the box moves, so a delay of 3 holds the spawn
  // picture for three ticks.
  if (spawnDelay > 0) {
    --spawnDelay;
    return;
  }
  timer = WrapAdd(timer, 1);
  // Before the pack moves the centre, so the box trails it by a tick.
  RecomputeBounds(dimensions);
  BoxMoved();
  if (physics) {
    physics->Update();
    // A stopped pack counts as a hit: the projectile dies and the registry is told.
    if (physics->IsStopped()) RegisterHit();
  }
}

Animation* ProjectileBase::GetAnimation() const {
  // An animation whose token has expired counts as none, so a freed animation is never read.
  return animationAlive.IsAlive() ? animation : nullptr;
}

ImageObject* ProjectileBase::CurrentPicture() const {
  if (spawnDelay > 0) return spawnFrame;
  Animation* flight = GetAnimation();
  // Row 0 of the flight animation, with the frame chosen by the timer.
  return flight != nullptr ? flight->GetFrameByTime(0, timer) : nullptr;
}

void ProjectileBase::PaintFrame() {
  ImageObject* picture = CurrentPicture();
  if (picture == nullptr) return;
  SetGlobalPaletteNumber(palette);
  picture->DrawOnto(frame->GetBitmap(), 0, 0, 0);
}

void ProjectileBase::Draw(ImageObject* target, Camera* camera) {
  if (!frame) return;
  int32_t left, top;
  ViewCorner(camera, left, top);
  // The screen position is the box's top-left plus the drawing offset, minus the camera corner.
  const int32_t x = SaturatingAdd(int64_t{dimensions.minX} + drawOffsetX, -int64_t{left});
  const int32_t y = SaturatingAdd(int64_t{dimensions.minY} + drawOffsetY, -int64_t{top});
  ImageObject* picture = CurrentPicture();
  if (picture != nullptr) SetGlobalPaletteNumber(palette);
  // Nothing reads the frame image but this drawing: a plain picture goes straight onto the world
  // (a crowd of projectiles would switch the drawing target twice each), and a paletted one is
  // painted into the frame only when it changed.
  if (picture != nullptr && !picture->IsPaletted() && frame->GetBitmap() != nullptr &&
      (flipFlag & ~(ALLEGRO_FLIP_HORIZONTAL | ALLEGRO_FLIP_VERTICAL)) == 0) {
    // The cache is dropped so that a later paletted picture paints the frame again.
    frameCache.Forget();
    if (target == nullptr) return;
    target->SetAsTarget();
    DrawThroughBox(*picture, 0, frame->GetWidth(), frame->GetHeight(), flipFlag, x, y);
    return;
  }
  PictureCache::Inputs inputs;
  inputs.Add(picture);
  // Cleared first, so a smaller picture leaves nothing of the last one behind.
  if (!frameCache.IsCurrent(*frame, inputs)) {
    frame->SetAsTarget();
    frame->ClearToTransparent();
    PaintFrame();
    frameCache.Drawn(*frame, std::move(inputs));
  }
  DrawAt(target, x, y);
}

void ProjectileBase::DrawAt(ImageObject* target, int32_t x, int32_t y) {
  if (!frame || target == nullptr) return;
  target->SetAsTarget();
  frame->DrawAt(x, y, flipFlag);
}

PropertyRef ProjectileBase::GetSubclassPropertyAddress(const char* name) {
  const LifetimeToken token = GetLifetimeToken();
  if (std::strcmp(name, "DidHitSucceed") == 0) return PropertyRef::Byte(didHitSucceed, token);
  if (std::strcmp(name, "Damage") == 0) return PropertyRef::Integer(damage, token);
  if (std::strcmp(name, "FlipFlag") == 0) return PropertyRef::Integer(flipFlag, token);
  return PropertyRef();
}

void ProjectileBase::SetCoordinateData(int32_t x, int32_t y, int32_t z, int32_t w, int32_t h,
                                       int32_t d) {
  SetCoordinates(x, y, z);
  SetSize(w, h, d);
  if (!frame) frame = std::make_unique<ImageObject>();
  // If no actor image can be made at w by h, the frame is dropped, image becomes none and Draw
  // does nothing.
  if (!MakeActorImage(*frame, w, h)) frame.reset();
  image = frame.get();
  RecomputeBounds(dimensions);
  BoxMoved();
}

void ProjectileBase::BoxMoved() {
  if (gTargetRegistry != nullptr) gTargetRegistry->NoteMoved();
}

void ProjectileBase::SetTargetFlags(int32_t flags) {
  // Once flags are set, or for zero flags, nothing changes, so the projectile registers at most
  // once.
  if (targetFlags != 0 || flags == 0) return;
  targetFlags = flags;
  if (gTargetRegistry != nullptr) gTargetRegistry->Register("AutoReg", this);
}

void ProjectileBase::RegisterHit() {
  hit = true;
  dead = true;
  if (gTargetRegistry != nullptr) gTargetRegistry->NoteHit(this);
}

void ProjectileBase::SetDisplayData(Animation* newAnimation, ImageObject* newSpawnFrame,
                                    int32_t newPalette, int32_t newSpawnDelay, int32_t flip) {
  animation = newAnimation;
  animationAlive = newAnimation != nullptr ? newAnimation->GetLifetimeToken() : LifetimeToken();
  spawnFrame = newSpawnFrame;
  palette = newPalette;
  spawnDelay = newSpawnDelay;
  // Any non-zero flip is stored as 1.
  flipFlag = flip != 0 ? 1 : 0;
}
