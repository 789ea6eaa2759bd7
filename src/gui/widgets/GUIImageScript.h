#pragma once

#include "core/script/ScriptFamily.h"

// The images' script functions ("GUII_", "GUISI_"); the Lua manager registers them.
extern const ScriptFamily kGUIImageFamily;
