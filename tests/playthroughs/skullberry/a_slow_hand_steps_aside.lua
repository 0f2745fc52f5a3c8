-- Near the skullberry it shoots again as soon as a ball is gone. When it lurches to spit, a player who only then
-- starts to step aside, a slow hand's 0.7 s later, still gets out of the ball's way: on the soil across its flat line,
-- from its low edge or from its middle, and on the panes across the line that climbs to him.
local skullberry = require("lib.skullberry")

route("4_04B_Skullberry", "WateringCanTaken")
idle()

local function head() return object("GlimkinSpider_4_04B/Helpers/HeadHelper") end

-- He waits where he stands for the lurch, and only a slow hand's time after it is seen starts to step aside.
local function step_aside_late(step)
  wait_until(skullberry.retching, 40)
  wait(0.7)
  step()
  skullberry.until_the_ball_is_gone()
  wait(1)
  expect(game_over(), false)
  expect(contains({"fall", "death_start", "death_loop"}, object("Glimkin").animation), false)
  idle()
end

-- Low on the soil, a few steps from the plant, he steps up across the line.
for _ = 1, 2 do
  skullberry.between_shots(function() skullberry.go(object("Skullberry").x + 7, -13.8) end)
  step_aside_late(function() tap(object("Glimkin").x, -11.3) end)
end

-- From the middle of the strip of soil, near the plant, there is room enough either way: down to its foot, and up to
-- the foot of the panes.
for _, edge in ipairs({-15.3, -10.9}) do
  skullberry.between_shots(function() skullberry.go(object("Skullberry").x + 7, -13.1) end)
  step_aside_late(function() tap(object("Glimkin").x, edge) end)
end

-- On the panes above the can he steps along the glass, away from the line that climbs from the mouth to him.
skullberry.between_shots(function() skullberry.go(object("Glimkin").x, -6) end)
expect(skullberry.on_glass(), true)
step_aside_late(function()
  local h, body, mouth = head(), object("Glimkin"), object("TransformHelper")
  local dx, dy = h.x - mouth.x, h.y - mouth.y
  local l = math.sqrt(dx * dx + dy * dy)
  tap(body.x - 3 * dy / l, body.y + 3 * dx / l)
end)
