#pragma once

#include "core/script/ScriptFamily.h"

// "CM_AddCamera", "CM_RemoveCamera", "CM_SetActiveCamera", "Cam_SetBoundaries"; the Lua manager
// registers them.
extern const ScriptFamily kCameraFamily;
