#pragma once

#include "core/script/ScriptFamily.h"

// "Player_SetPosition", "Player_SetGameMode", "Player_GetHealth"; the player's constructor
// registers them.
extern const ScriptFamily kPlayerFamily;
