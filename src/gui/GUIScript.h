#pragma once

#include "core/script/ScriptFamily.h"

// The GUI manager's functions ("GUI_", "GUIOL_") and those every widget takes ("GUIG_"); the Lua
// manager registers them.
extern const ScriptFamily kGUIFamily;
