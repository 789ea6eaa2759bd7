#pragma once

#include "core/script/ScriptFamily.h"

// "KeyboardManager_SetPlayerInputState", "KeyboardManager_AttachScript",
// "KeyboardManager_DetachScript" and "CFG_SetKey"; the keyboard manager's constructor registers
// them.
extern const ScriptFamily kKeyboardFamily;
