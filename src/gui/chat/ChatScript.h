#pragma once

#include "core/script/ScriptFamily.h"

// "ChatManager_WatchProperty"; the Lua manager registers it.
extern const ScriptFamily kChatFamily;
