#pragma once

#include "core/script/ScriptFamily.h"

// "DefinedMap_SetDimensions", "DefinedMap_ClipArea", "DefinedMap_ClearClipping"; each clip map's
// constructor registers them.
extern const ScriptFamily kClipMapFamily;
