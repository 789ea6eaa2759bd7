#pragma once

#include "core/script/ScriptFamily.h"

// The buttons' script functions ("GUIB_"); the Lua manager registers them.
extern const ScriptFamily kGUIButtonFamily;
