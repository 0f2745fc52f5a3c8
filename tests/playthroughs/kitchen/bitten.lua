-- The chicken takes his head, and he starts again.
local kitchen = require("lib.kitchen")

local function get_bitten()
  kitchen.provoke()
  wait_until(function() return kitchen.chicken().killGlimkinInProgress end)
  wait(0.5); shot("bite")
  wait_until(game_over)
end

local function restart()
  wait(1.5)
  tap_anywhere()
  wait_until(function() return level() == "1_05B_HeadlessChicken" and not game_over() and subroom() == "Subroom_Main" end)
  idle()
end

start("1_05B_HeadlessChicken")
idle()
get_bitten()
wait(3); shot("crowned")
expect(object("Glimkin").animation, "no_head_run")
restart()

-- He goes for the flour under its nose, and is bitten with the sack in his arms: that is no checkpoint.
kitchen.provoke()
kitchen.until_chicken("Run")
kitchen.hide("TrashCan")
kitchen.sneak_to("Flour", 2)
walk_to(-11.5, -4.5)
wait_until(function()
  local chicken = kitchen.chicken()
  return chicken.state == "Run" and object("Flour").x - chicken.x < 9.5
end)
tap("Flour")
until_playing("Glimkin", "flour_take")
wait_until(game_over)
wait(2)
expect(checkpoints(), {})
restart()
expect(carried(), {})
