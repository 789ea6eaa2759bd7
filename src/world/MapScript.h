#pragma once

#include "core/script/ScriptFamily.h"

// The seven "MapM_" functions; the map manager's constructor registers them.
extern const ScriptFamily kMapFamily;
