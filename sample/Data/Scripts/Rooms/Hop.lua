-- Quillmere sample game: run by the "Hop" property trigger each time the player jumps. In the
-- grove the hero throws its bolt the way it faces (Bolt.lua): a projectile of target list 0, which
-- hits enemies (the slime's hit-reaction script logs each hit).
MM_PlaySound("Blip")
Global_SetScriptVariableI("Jumps", Global_GetScriptVariableI("Jumps") + 1)
if Global_GetScriptVariableA("Room") ~= "Grove" then return end

-- Facings 0 to 7 run clockwise from up; y grows downwards.
local ways = {[0] = {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}
local way = ways[PM_GetValue("Player", "", "Direction") % 8]
ThrowBolt(PM_GetValue("Player", "", "XCenter"), PM_GetValue("Player", "", "YCenter"), way[1], way[2])
