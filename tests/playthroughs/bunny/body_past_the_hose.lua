-- With his body back, he walks past the sucking hose's mouth either way, and its wind leaves him be: it takes only
-- his head.
start("5_02_SnottyBunny")
route("5_02_SnottyBunny", "GetBody")
expect(object("Vacuum").pipeSuction, true)

local mouth = object("VacuumWind")
local function walk_past_to(x)
  idle()
  tap(x, -6.2)
  wait_until(function()
    expect(object("VacuumWind").inWind, false)
    return math.abs(object("Glimkin").x - x) < 0.3
  end, 30)
end

walk_past_to(mouth.x + 4)
walk_past_to(mouth.x - 2)
walk_past_to(mouth.x + 6)
expect(object("Glimkin").y < -5.5, true)
