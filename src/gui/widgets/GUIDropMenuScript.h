#pragma once

#include "core/script/ScriptFamily.h"

// The drop menus' script functions ("GUIDM_"); the Lua manager registers them.
extern const ScriptFamily kGUIDropMenuFamily;
