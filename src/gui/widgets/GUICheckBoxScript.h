#pragma once

#include "core/script/ScriptFamily.h"

// The check boxes' script function ("GUICB_"); the Lua manager registers it.
extern const ScriptFamily kGUICheckBoxFamily;
