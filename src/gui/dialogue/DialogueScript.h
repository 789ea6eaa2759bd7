#pragma once

#include "core/script/ScriptFamily.h"

// The dialogue functions: "SetPortrait", "SetPortraitBackground", "SetDialogueLine",
// "SetDialogueLineIncr", "SetDialogueResponse", "SetDialogueResponseIncr", "GetLastChatResponse",
// "ClearDialogue"; the Lua manager registers them.
extern const ScriptFamily kDialogueFamily;
