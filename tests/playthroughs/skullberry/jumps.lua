-- In the spider's body he walks the soil and climbs the panes. A tap low on the glass jumps him up onto it and walks
-- him on to the point; a tap on the soil jumps him down and walks him on. Right of the drain pipe every jump starts at
-- the pipe. A tap on the glass and then one on the soil before he gets there leaves him on the soil, and a tap on the
-- glass that he is on only walks him there. All of it is far enough from the skullberry to leave it asleep.
local skullberry = require("lib.skullberry")

local function surface() return object("Ground").state end

start("4_04B_Skullberry")
skullberry.into_the_spiders_body()
expect(surface(), "OnTheGround")

-- Up and down from the middle of the soil.
tap(object("Glimkin").x + 1, -6)
wait_until(function() return surface() == "OnTheGlass" end, 10)
shot("up_on_the_glass")
idle()
expect(math.abs(object("Glimkin").y + 6) < 0.5, true)
tap(object("Glimkin").x + 2, -5)
idle()
expect(surface(), "OnTheGlass")
local glass = object("Glimkin")
tap(glass.x + 1, -12.8)
wait_until(function() return surface() == "OnTheGround" end, 10)
idle()
shot("down_on_the_soil")
expect(object("Glimkin").y < -10.6, true)

-- A jump set by a tap on the glass is dropped by a tap on the soil before he gets there.
local x = object("Glimkin").x
tap(x + 2, -6)
wait(0.2)
tap(x + 4, -12.6)
idle()
wait(1)
expect(surface(), "OnTheGround")

-- Right of the pipe's waypoint the jump up starts at the waypoint, and so does the jump down.
local waypoint = object("WaypointPipeGroundHelper").x
tap(waypoint + 3, -12.6)
idle()
tap(waypoint + 3, -5)
wait_until(function() return surface() == "OnTheGlass" end, 10)
idle()
shot("up_by_the_pipe")
tap(object("Glimkin").x, -12.6)
wait_until(function() return surface() == "OnTheGround" end, 10)
idle()
expect(surface(), "OnTheGround")
expect(object("Skullberry").state, "Sleep")
