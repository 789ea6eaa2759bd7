-- Quillmere sample game: run every tick by the "Body" trigger (ScriptExecution.lua), after the
-- player has moved. Where the player's sprite cannot show the hero on its position (every map but
-- the isometric courtyard), the player draws nothing and two static animations stand in: the body
-- with its feet where the hero stands, and on the floor's levels its shadow on the ground, which
-- stays there while the hero jumps. On a chunked level the hero stands where the map tests its
-- way, LevelLift pixels above its box's centre (ScriptExecution.lua); in the side view z is the
-- height on the screen. In the grove the gem has stand-ins too, and the bolt flies.
local room = Global_GetScriptVariableA("Room")
local sideView = room == "Ridge" or room == "Cave"
local x, y, z = PM_GetValue("Player", "", "XCenter"), PM_GetValue("Player", "", "YCenter"),
                PM_GetValue("Player", "", "ZCenter")
local bodyX, bodyY, shadowY = -1000, -1000, -1000
if room ~= "Courtyard" then
  bodyX = x
  if sideView then
    bodyY = z
  else
    bodyY, shadowY = y - LevelLift + z, y - LevelLift
  end
end

if (room == "Courtyard") ~= BodyOnCourtyard then
  BodyOnCourtyard = room == "Courtyard"
  AIM_SetActiveAIObject("DrawingList", "Player", "", "AIDrawingList")
  AIDL_SwitchAI("Body", BodyOnCourtyard and "HeroBody" or "HeroHidden")
end
OBJM_SetActiveObject("HeroStandIn")
OBJ_SetCoordinates(bodyX, bodyY, 0)
OBJM_SetActiveObject("HeroShadow")
OBJ_SetCoordinates(bodyX, shadowY, 0)

if GroveLooks then
  local gemX, gemY, gemZ = -1000, -1000, 0
  if room == "Grove" then
    OBJM_SetActiveObject("GroveGem")
    gemX, gemY = PM_GetValue("Object", "", "XPos"), PM_GetValue("Object", "", "YPos") - LevelLift
    gemZ = PM_GetValue("Object", "", "ZPos")
  end
  OBJM_SetActiveObject("GemShadow")
  OBJ_SetCoordinates(gemX, gemY, 0)
  OBJM_SetActiveObject("GemStandIn")
  OBJ_SetCoordinates(gemX, gemY + gemZ, 0)
end
MoveBolt()
