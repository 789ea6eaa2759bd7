#pragma once

#include "core/script/ScriptFamily.h"

// The colour boxes' script function ("GUIColB_"); the Lua manager registers it.
extern const ScriptFamily kGUIColorBoxFamily;
