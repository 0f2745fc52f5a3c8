-- The fly cannot be caught by hand, a press ends the current, and a dead fly stays dead.
local bedroom = require "lib.bedroom"

local function is_far_from_lamp()
  local fly, lamp = object("Fly"), object("LampHelper")
  return fly.x - lamp.x > 3
end

launch(function()
  start("1_01_GlimRoom2")
  go_to("Fly")
  until_playing("Glimkin", "fly_reach", 2)
  idle()

  walk_to(7, -4.3)
  wait_until(is_far_from_lamp)
  tap("Cables")
  wait_until(function() return object("Cables").underCurrent end)
  wait(0.2)
  tap_anywhere()
  until_playing("Glimkin", "electrocute_cooldown", 1)
  idle()
  expect(object("Fly").dead, false)

  bedroom.zap_fly()
  expect(object("Cables").tappable, false)
  visit("Broom")
end)

launch(function()
  start("1_01_GlimRoom2")
  idle()
  wait(3)
  local fly = object("Fly")
  expect(fly.animation, "burned")
  assert(math.abs(fly.x - 6) < 0.01 and math.abs(fly.y + 5.6) < 0.01, "the dead fly has moved")
  visit("Fly")
  expect(carried(), {"Broom", "Fly"})
end)
