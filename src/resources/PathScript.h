#pragma once

#include "core/script/ScriptFamily.h"

// The six path functions; the Lua manager registers them at its creation and the path manager
// again at its own, which changes nothing.
extern const ScriptFamily kPathFamily;
