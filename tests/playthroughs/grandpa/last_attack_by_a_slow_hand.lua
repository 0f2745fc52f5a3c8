-- His last attack, played by a slow hand that hides in the far left corner under the ceiling. He walks until his fire
-- reaches the dog there too, so the dog leaves the corner at his first fire and meets his great sucks in the open, where
-- it gets away by flying across his pull, a tap every 0.4 s. (He used to stop short of the corner, so that it looked
-- safe; but there the dog could fly neither away from his pull nor across it, and his second great suck drew it in.)
-- He rears the same way before his fire and before a great suck; before a great suck, and only then, he draws a breath
-- that the dog can see gather in on his mouth, and the slow hand is off the moment it shows.
local grandpa = require("lib.grandpa")

local SLOW_HAND = 0.7
local RHYTHM = 0.4

local function dog() return object("Glimkin") end
local function mouth() return object("Grandpa2/Helpers/MouthHelper") end
local fly = grandpa.fly

-- Across his pull, a little away from him, on the side with the more room.
local function fly_across()
  local d, m = dog(), mouth()
  local dx, dy = d.x - m.x, d.y - m.y
  local length = math.sqrt(dx * dx + dy * dy)
  dx, dy = dx / length, dy / length
  local best, bx, by = -math.huge, 0, 0
  for _, side in ipairs({1, -1}) do
    local c, s = math.cos(math.rad(70)), math.sin(math.rad(70)) * side
    local rx, ry = dx * c - dy * s, dx * s + dy * c
    local room = 16 - math.abs(d.x + rx * 4)
    if ry > 0 then room = math.min(room, 9.8 - d.y) end
    if room > best then best, bx, by = room, rx, ry end
  end
  fly(d.x + bx * 4, d.y + by * 4)
end

route("5_05B_PossessedGrandpa", "retrunFromInside3")
wait_until(function() return object("Grandpa2").state == "Attack3" and not locked() end, 60)
-- Into the corner, as far as the screen shows below the bag's button: the flight is over before he is halfway there.
tap(view().min.x + 0.5, 8.5)
local reached_in_the_corner, last = false, -math.huge
local rearings = {fire = 0, suck = 0}
while object("Grandpa2").isAttacking do
  expect(game_over(), false)
  local him, d, m = object("Grandpa2"), dog(), mouth()
  if him.animation == "evil_walk_reverse" then
    local gathering = him.tracks[9] == "evil_suck_gather"
    expect(gathering, him.greatSuckInProgress)
    if gathering and not rearings.shown then
      rearings.shown = rearings.shown or now()
    end
    local kind = gathering and "suck" or "fire"
    if kind ~= rearings.last then rearings[kind] = rearings[kind] + 1 end
    rearings.last = kind
  else
    rearings.last = nil
  end
  if rearings.shown and rearings.shown ~= true and now() - rearings.shown > 0.7 then
    shot("he_draws_a_breath")
    rearings.shown = true
  end
  if him.greatSuckInProgress then
    if not locked() and now() - last >= RHYTHM then
      fly_across()
      last = now()
    end
  elseif (him.animation == "evil_walk_reverse" or him.animation == "evil_fire") and math.abs(d.x - m.x) < 3 then
    if d.x < -15.5 then reached_in_the_corner = true end
    -- Out of the column, sideways and away from the wall.
    wait(SLOW_HAND)
    fly(m.x + (m.x > 0 and -5 or 5), 9.5)
    wait(1)
  elseif d.y < 8.5 and not locked() and not d.moving then
    fly(d.x + (d.x > m.x and 2 or -2), 9.5)
  end
  wait(0.1)
end
expect(reached_in_the_corner, true)
expect(rearings.suck, 2)
expect(rearings.fire > 6, true)
wait(3)
expect(game_over(), false)
expect(object("Grandpa2").state, "Sleep")
