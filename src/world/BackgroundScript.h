#pragma once

#include "core/script/ScriptFamily.h"

// "BackgroundManager_SpawnObject", "BackgroundManager_SetFillColor",
// "BackgroundManager_DisableFill", "BackgroundObject_SetSpeed", "BackgroundObject_SetModuloMode";
// the background manager's constructor registers them.
extern const ScriptFamily kBackgroundFamily;
