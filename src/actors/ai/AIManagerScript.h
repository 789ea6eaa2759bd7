#pragma once

#include "core/script/ScriptFamily.h"

// The AI script functions; the AI manager's constructor registers them.
extern const ScriptFamily kAIFamily;
