/*
 * Each update, once SyncWith has supplied both the mask and the rectangle, asks the global target
 * registry for projectiles overlapping the rectangle in the masked lists and destroys them.
 */
#include "actors/ai/AITargetBlockerPackage.h"

#include "actors/objects/ProjectileBase.h"
#include "actors/objects/TargetRegistry.h"
#include "core/Dimensions.h"
#include "core/Globals.h"
#include "core/Log.h"

AITargetBlockerPackage::AITargetBlockerPackage() { typeCode = AIType::kTargetBlocker; }

void AITargetBlockerPackage::SyncWith(int32_t* newMask, Dimensions* newRectangle) {
  mask = newMask;
  rectangle = newRectangle;
  synced = mask != nullptr && rectangle != nullptr ? 1 : 0;
  if (synced == 0) {
    Log("AITBP SyncWith:  Failed, one of the pointers was invalid\n");
    Log("Dump:  %p %p\n", static_cast<void*>(newMask), static_cast<void*>(newRectangle));
  }
}

void AITargetBlockerPackage::Update() {
  if (synced == 0 || gTargetRegistry == nullptr) return;
  // Returning true keeps the search going, so every overlapping projectile is hit; the rectangle
  // is read through its pointer, so the current box is used.
  gTargetRegistry->ForEachOverlapping(*mask, *rectangle, [](ProjectileBase* projectile) {
    projectile->OnKill();
    projectile->RegisterHit();
    return true;
  });
}
