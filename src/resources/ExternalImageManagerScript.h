#pragma once

#include "core/script/ScriptFamily.h"

// "EIM_OpenFile", "EIM_OpenFileUncompressed", "EIM_CloseFile"; the image container manager's
// constructor registers them.
extern const ScriptFamily kImageContainerFamily;
