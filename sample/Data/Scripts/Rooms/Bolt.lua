-- Quillmere sample game: the hero's bolt, run once by ScriptExecution.lua. A jump in the grove
-- throws it (Hop.lua), Body.lua moves it every tick, and leaving the grove puts it away
-- (Door.lua, Data/Scripts/Menu/Grove.lua).
--
-- Objects outlive map changes: a bolt that flew on by itself would go on across the next map, and
-- one that dies by itself (a simple projectile leaving the view) gives a script no word of it, so
-- no script could find it again without a warning. The bolt is therefore a plain projectile, which
-- never moves or dies by itself: these functions move it and put it out of sight, and the one bolt
-- is thrown again at each jump. A hit on an enemy kills it; its kill script (BoltGone.lua) says so,
-- and the next jump makes a new one.
local rooms = Path_GetPath("Rooms")
local flightTicks, speed = 100, 4
BoltCount = 0

-- Throws the bolt from (x, y), the hero's centre, the way (dx, dy) (each -1, 0 or 1).
function ThrowBolt(x, y, dx, dy)
  x, y = x + 16 * dx, y + 16 * dy
  if Bolt then
    OBJM_SetActiveObject(Bolt.name)
    OBJ_SetCoordinates(x, y, 0)
  else
    BoltCount = BoltCount + 1
    Bolt = {name = "Bolt" .. BoltCount}
    OBJM_CreateObject(Bolt.name, "Projectile")
    OBJPB_SetCoordinateData(x, y, 0, 10, 10, 4)
    OBJPB_SetDisplayData("BoltFlight", "Bolt", 0, 0, 0)
    -- The box flies through the slime's box; the picture at the hero's hand, 14 above its feet,
    -- which on a chunked level stand LevelLift above the box's centre (ScriptExecution.lua).
    OBJPB_SetDrawingOffset(0, -14 - LevelLift)
    OBJPB_SetTargetFlags(1)
    OBJPB_SetDamageOutput(8)
    OBJ_SetKillScript(rooms .. "BoltGone.lua", 0)
  end
  Bolt.x, Bolt.y, Bolt.dx, Bolt.dy, Bolt.ticks = x, y, speed * dx, speed * dy, flightTicks
end

-- One tick of flight; at the end of it the bolt is put away.
function MoveBolt()
  if not Bolt or Bolt.ticks <= 0 then return end
  Bolt.ticks = Bolt.ticks - 1
  if Bolt.ticks == 0 then
    PutBoltAway()
    return
  end
  Bolt.x, Bolt.y = Bolt.x + Bolt.dx, Bolt.y + Bolt.dy
  OBJM_SetActiveObject(Bolt.name)
  OBJ_SetCoordinates(Bolt.x, Bolt.y, 0)
end

-- Out of sight and still until the next throw.
function PutBoltAway()
  if not Bolt then return end
  Bolt.ticks = 0
  OBJM_SetActiveObject(Bolt.name)
  OBJ_SetCoordinates(-1000, -1000, 0)
end
