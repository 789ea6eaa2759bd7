#pragma once

#include "core/script/ScriptFamily.h"

// The NPC functions: "NPCM_AddNPC", "SetActiveNPCI", "SetActiveNPCA", "NPC_SetDialoguePath",
// "NPC_SetDefaultScript", "NPC_SetCoordinateData", "NPC_SetPositionData", "NPC_SetDisplayData",
// "NPC_AllocateStateVariables", "NPC_SetStateVariable", "NPC_PushAI", "NPC_ClearAIQueue",
// "NPCBE_SetHitReactionScript"; the Lua manager registers them.
extern const ScriptFamily kNPCFamily;
