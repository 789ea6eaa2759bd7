#pragma once

#include "core/script/ScriptFamily.h"

// The Lua manager's own script functions (script code, random numbers, debug mode, running scripts
// and their arguments).
extern const ScriptFamily kLuaManagerFamily;
