#pragma once

#include "core/script/ScriptFamily.h"

// "PM_GetValue", "PM_SetValue", "PM_GetPropertyPointerInteger" and
// "PM_SetPropertyPointerInteger"; the property manager's constructor registers them.
extern const ScriptFamily kPropertyFamily;
