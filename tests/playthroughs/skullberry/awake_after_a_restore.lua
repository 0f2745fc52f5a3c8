-- A checkpoint of a woken skullberry: played again, it waits for its next shot with its eyes lit, and goes on shooting
-- at him, so that the bathtub can still be hit.
local skullberry = require("lib.skullberry")

launch(function()
  start("4_04B_Skullberry")
  skullberry.into_the_spiders_body()
  skullberry.wake_the_plant()
  local x, y = skullberry.barrel_sack()
  skullberry.draw_a_shot_onto(x, y, function() return object("Barrel").state ~= "HangOnTheNet" end)
  x, y = skullberry.trampoline()
  skullberry.draw_a_shot_onto(x, y, function() return contains(checkpoints(), "BarrelOnGround") end)
end)

launch(function()
  start("4_04B_Skullberry")
  idle()
  expect(checkpoints()[1], "BarrelOnGround")
  expect(object("Skullberry").isActive, true)
  shot("restored")
  local x, y = skullberry.bathtub()
  skullberry.draw_a_shot_onto(x, y, function() return object("WateringCan").state ~= "Cocoon" end)
  shot("the_cocoon_opens")
end)
