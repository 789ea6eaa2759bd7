#pragma once

#include "core/script/ScriptFamily.h"

// "SMM_SetActivity", "SE_SpawnGnatling"; the manager's constructor registers them.
extern const ScriptFamily kShooterMiniGameFamily;
