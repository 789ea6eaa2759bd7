#pragma once

#include "core/script/ScriptFamily.h"

// The lists' script functions ("GUIL_"); the Lua manager registers them.
extern const ScriptFamily kGUIListFamily;
