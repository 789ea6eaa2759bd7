#pragma once

#include "core/script/ScriptFamily.h"

// The windows' script functions ("GUIRSW_", "GUISW_", "GUIW_"); the Lua manager registers them.
extern const ScriptFamily kGUIWindowFamily;
