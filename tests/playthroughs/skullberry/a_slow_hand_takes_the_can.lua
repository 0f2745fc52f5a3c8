-- The can taken by a slow hand from the plant's side of it, where the plant spits again as soon as a ball is gone: he
-- lets a ball by, taps the can a slow hand's 0.7 s after it has gone past him, and once he has it steps out of the next
-- ball's way as late. Walking round the can and taking it leaves him the time for that.
local skullberry = require("lib.skullberry")

local hand = 0.7

route("4_04B_Skullberry", "BarrelOnGround")
idle()
local x, y = skullberry.bathtub()
skullberry.shoot_at(x, y, function() return object("WateringCan").state ~= "Cocoon" end)
wait_until(function() return object("WateringCan").state == "WateringCan" end, 10)

-- Down on the soil on the plant's side of the can, where it spits again as soon as a ball is gone.
local can = object("WateringCan")
skullberry.walk_quietly_to(can.x - 3)
skullberry.between_shots(function() skullberry.go(can.x - 3, -13) end)
expect(object("Skullberry").x + 8.5 > object("Glimkin").x, true)

local function step_aside_late()
  wait_until(function() return (skullberry.retching() and not locked()) or game_over() end, 30)
  expect(game_over(), false)
  wait(hand)
  tap(object("Glimkin").x, object("Glimkin").y > -13 and -15.2 or -11)
end

step_aside_late()
wait_until(function()
  local ball = object("Vomit")
  return ball.state == "FlyToTarget" and ball.x > object("Glimkin").x + 1
end, 10)
wait(hand)
tap("WateringCan")
wait_until(function() return contains(checkpoints(), "WateringCanTaken") or game_over() end, 20)
expect(game_over(), false)
step_aside_late()
skullberry.until_the_ball_is_gone()
wait(1)
expect(game_over(), false)
expect(contains({"fall", "death_start", "death_loop"}, object("Glimkin").animation), false)
expect(carried(), {"WateringCan"})
