#pragma once

#include "core/script/ScriptFamily.h"

// "TimerManager_AddTimer", "TimerManager_GetTimer", "TimerManager_DelTimer"; the timer manager's
// constructor registers them.
extern const ScriptFamily kTimerFamily;
