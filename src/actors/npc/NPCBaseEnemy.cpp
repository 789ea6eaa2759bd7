/*
 * Handles projectile hits for enemy NPCs. Each update first runs the target package, which reports
 * touching projectiles to OnHit. OnHit makes this enemy the active entity, and only when the hit
 * timer is idle does it start the timer and run the reaction script; it always kills the
 * projectile. The timer then counts down and drives the palette flashing in every drawing path.
 */
#include "actors/npc/NPCBaseEnemy.h"

#include <cstring>

#include "actors/ai/AIDrawingList.h"
#include "actors/ai/AITargetPackage.h"
#include "actors/objects/ProjectileBase.h"
#include "core/Convert.h"
#include "core/EntityManager.h"
#include "core/Globals.h"
#include "core/Graveyard.h"
#include "core/Prefetch.h"
#include "core/script/LuaManager.h"

NPCBaseEnemy::NPCBaseEnemy() {
  type = kEnemyType;
  scriptArgument = -1;
  targetMask = 1;
  targetPackage = std::make_unique<AITargetPackage>();
  targetPackage->SyncWith(&targetMask, this);
}

NPCBaseEnemy::~NPCBaseEnemy() = default;

void NPCBaseEnemy::OnHit(ProjectileBase* projectile) {
  // The enemy is made active first, so the reaction script's NPC functions act on this enemy.
  if (gEntityManager != nullptr) gEntityManager->SetActiveEntity(this);
  if (hitTimer == 0) {
    hitTimer = kHitTimerTicks;
    projectile->SetHitSucceeded();
    if (hitReactionScript && gLuaManager != nullptr) {
      gLuaManager->ExecuteScript(hitReactionScript->c_str(), projectile->GetID());
    }
  }
  // Touches only the projectile, which no script can delete: safe even when the script retired
  // this enemy.
  projectile->OnKill();
  projectile->RegisterHit();
}

void NPCBaseEnemy::PrefetchForUpdate() const {
  NonPlayingCharacter::PrefetchForUpdate();
  PrefetchBlock(targetPackage.get(), 2 * 64);
  PrefetchBlock(&hitTimer, sizeof(hitTimer));
}

bool NPCBaseEnemy::IsActiveFor(int32_t) {
  targetPackage->Update();
  // The reaction script, run from the package's hit callback, may have retired this enemy; a
  // retired enemy neither counts down nor runs its queue.
  if (ProcessGraveyard().IsRetired(this)) return false;
  if (hitTimer > 0) --hitTimer;
  return true;
}

void NPCBaseEnemy::UpdateAppearance() {
  if (!drawingList) return;
  // The palette flashes in phases of four ticks. A timer of 117 gives 117 % 8 = 5, which draws the
  // hit palette; a timer of 120 or 0 gives 0, which draws the normal palette 0.
  drawingList->SetPaletteOverride(hitTimer % 8 <= 3 ? 0 : hitPalette);
  drawingList->Draw(&appearance, 0, 0, flipFlag);
}

bool NPCBaseEnemy::DescribeAppearance(PictureCache::Inputs& inputs) {
  if (!drawingList) return true;
  drawingList->SetPaletteOverride(hitTimer % 8 <= 3 ? 0 : hitPalette);
  drawingList->DescribeDraw(inputs, 0, 0, flipFlag);
  return true;
}

PropertyRef NPCBaseEnemy::GetSubclassPropertyAddress(const char* name) {
  if (std::strcmp(name, "Health") == 0) return PropertyRef::Integer(health, GetLifetimeToken());
  if (std::strcmp(name, "FlipFlag") == 0) {
    return PropertyRef::Integer(flipFlag, GetLifetimeToken());
  }
  return PropertyRef();
}

void NPCBaseEnemy::SetHitReactionScript(const char* path) {
  hitReactionScript = OptionalText(path);
}

const ImageObject* NPCBaseEnemy::PlainAppearance(int32_t& flags) {
  if (!drawingList) return nullptr;
  drawingList->SetPaletteOverride(hitTimer % 8 <= 3 ? 0 : hitPalette);
  // The flags are written even when the mirroring test below refuses the plain picture.
  flags = flipFlag;
  // Only the mirroring flags can be drawn through a box.
  if ((flipFlag & ~(ALLEGRO_FLIP_HORIZONTAL | ALLEGRO_FLIP_VERTICAL)) != 0) return nullptr;
  return drawingList->SinglePicture();
}
