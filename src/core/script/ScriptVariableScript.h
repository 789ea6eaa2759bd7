#pragma once

#include "core/script/ScriptFamily.h"

// The script-variable functions: "NPC_", "Env_" and "Global_" followed by "AddScriptVariableI",
// "AddScriptVariableA", "DeleteScriptVariable", "GetScriptVariableI", "GetScriptVariableA",
// "SetScriptVariableI", "SetScriptVariableA"; the Lua manager registers them.
extern const ScriptFamily kScriptVariableFamily;
