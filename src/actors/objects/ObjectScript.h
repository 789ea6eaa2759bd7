#pragma once

#include "core/script/ScriptFamily.h"

// The object functions: "OBJM_CreateObject", "OBJM_SetActiveObject", "OBJM_SetActiveObjectByID",
// "OBJ_SetCoordinates", "OBJ_SetDimensions", "OBJ_SetKillScript", "OBJSA_SetAnimationData" and
// the five projectile functions "OBJPB_SetCoordinateData", "OBJPB_SetDisplayData",
// "OBJPB_SetDrawingOffset", "OBJPB_SetTargetFlags", "OBJPB_SetDamageOutput"; the Lua manager
// registers them.
extern const ScriptFamily kObjectFamily;
