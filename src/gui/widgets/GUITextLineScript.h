#pragma once

#include "core/script/ScriptFamily.h"

// The text widgets' script functions ("GUIITB_", "GUIT_", "GUISTL_"); the Lua manager registers
// them.
extern const ScriptFamily kGUITextLineFamily;
