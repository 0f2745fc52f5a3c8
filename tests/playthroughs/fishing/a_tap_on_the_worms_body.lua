-- A player taps the worm where it lies, its body along the burrow's floor as well as its raised head: either makes the
-- dog bark at it, underground and again on the jetty.
route("3_03F_Fishing", "AfterFrogQuest")

-- A point on the worm's body, well behind its head, as far along it as `along` of its length.
local function on_its_body(along)
  local rest = object("Earthworm/Helpers/StandHelper")
  return rest.x + along, rest.y + 0.1
end

local function bark_by_its_body(stage)
  wait_until(function() return object("Earthworm").tappable and object("Earthworm").state == "Idle" end, 40)
  idle()
  approach("Earthworm")
  idle()
  -- Down into the burrow first, as he lies at the bottom of the picture while the dog is above the ground.
  if stage < 5 then
    tap(9.8, -1)
    idle()
  end
  tap(on_its_body(0.8))
  wait_until(function() return object("Earthworm").walkStage == stage end, 30)
end

expect(object("Earthworm").walkStage, 1)
bark_by_its_body(2)
shot("barked_at_by_its_body")
bark_by_its_body(3)
bark_by_its_body(4)
bark_by_its_body(5)
