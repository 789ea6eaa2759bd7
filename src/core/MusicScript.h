#pragma once

#include "core/script/ScriptFamily.h"

// The music family of script functions ("LoadSong", "SetActiveSong", "PlayActiveSong",
// "MM_EditMusic", "MM_LoadSound", "MM_PlaySound", "MM_EditSound"); the Lua manager registers
// them when it is created, and each acts on gMusicManager once that exists.
extern const ScriptFamily kMusicFamily;
