#pragma once

#include "core/script/ScriptFamily.h"

// "SetActiveTrigger", "AddRectangularTrigger", "AddRadialTrigger", "AddPropertyTrigger",
// "SetTriggerProperties", "TriggerWatchProperty", "TriggerAddEquivalency",
// "TriggerModifyEquivalency", "TriggerRemoveEquivalency", "TriggerClearEquivalencies"; the Lua
// manager registers them.
extern const ScriptFamily kTriggerFamily;
