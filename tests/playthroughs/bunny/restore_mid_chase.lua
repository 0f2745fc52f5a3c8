-- The dog leads the bunny out while the moths dive into the mound, and the checkpoint of the trap is written in the
-- middle of the chase. Played again from it, the bunny sits in its hole, and the dog leads it out once more to the
-- moths, where it stays eating them.
local bunny = require("lib.bunny")

launch(function()
  start("5_02_SnottyBunny")
  bunny.wait_out_the_crash_landing()
  bunny.light_the_lamp()
  bunny.wake_the_moths()
  -- Beside the mound, not in it, where the bunny can be seen.
  bunny.roll_head_to(1)
  wait_until(function() return object("Glimkin").x < 2 end, 10)
  bunny.bark_and_fly_off(bunny.lead_spot)
  wait(0.5)
  bunny.roll_head_to(object("SnotMoundRight").x)
  bunny.checkpoint("TrapMoths", 20)
  expect(object("SnottyBunny").followingDevirez, true)
  expect(object("SnottyBunny").x > -6, true)
  wait_until(function() return object("SnottyBunny").eatMoths end, 20)
end)

launch(function()
  start("5_02_SnottyBunny")
  idle()
  expect(checkpoints()[1], "TrapMoths")
  local bunny_now = object("SnottyBunny")
  expect(bunny_now.followingDevirez, false)
  expect(bunny_now.returningFromFollow, false)
  expect(bunny_now.animation, "idle")
  expect(bunny_now.x < -8, true)
  shot("back_in_its_hole")
  bunny.lead_the_bunny_to_the_moths()
end)
