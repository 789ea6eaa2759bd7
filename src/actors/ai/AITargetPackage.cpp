/*
 * Gives an enemy its projectile hits: after SyncWith supplies the mask and the enemy, each update
 * walks the registry's overlapping projectiles and passes each to the enemy's OnHit, checking the
 * graveyard afterwards.
 */
#include "actors/ai/AITargetPackage.h"

#include "actors/npc/NonPlayingCharacter.h"
#include "actors/objects/TargetRegistry.h"
#include "core/Globals.h"
#include "core/Graveyard.h"
#include "core/Log.h"

AITargetPackage::AITargetPackage() { typeCode = AIType::kTarget; }

void AITargetPackage::SyncWith(int32_t* newMask, NonPlayingCharacter* owner) {
  mask = newMask;
  npc = owner;
  synced = mask != nullptr && npc != nullptr ? 1 : 0;
  if (synced == 0) {
    Log("AITP SyncWith:  Failed, one of the pointers was invalid\n");
    Log("Dump:  %p %p\n", static_cast<void*>(newMask), static_cast<void*>(owner));
  }
}

void AITargetPackage::Update() {
  if (synced == 0 || gTargetRegistry == nullptr) return;
  NonPlayingCharacter* owner = npc;
  const Graveyard& graveyard = ProcessGraveyard();
  gTargetRegistry->ForEachOverlapping(*mask, owner->GetDimensions(),
                                      [owner, &graveyard](ProjectileBase* projectile) {
                                        owner->OnHit(projectile);
                                        // Returning false once the graveyard reports the owner
                                        // retired ends the search, so an enemy killed by one hit
                                        // is handed no further projectiles.
                                        return !graveyard.IsRetired(owner);
                                      });
}
