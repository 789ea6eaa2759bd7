#pragma once

#include "core/script/ScriptFamily.h"

// The ten "DL_" functions; the data library's constructor registers them.
extern const ScriptFamily kDataLibraryFamily;
