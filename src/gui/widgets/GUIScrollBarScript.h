#pragma once

#include "core/script/ScriptFamily.h"

// The scroll bars' script function ("GUISB_"); the Lua manager registers it.
extern const ScriptFamily kGUIScrollBarFamily;
