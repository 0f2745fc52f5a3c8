-- The dog and the head dream the boy's own hints: on foot he is shown the way to his grandfather; after the decoy the
-- dog dreams of the valve, not of going to him again, and once it has turned the valve there is nothing left to dream
-- in the room. Played again from the decoy's checkpoint, the dog still dreams of the valve. Inside, the head dreams its
-- own hints: past the teeth, as soon as it is at the circle beyond them, of the small lung.
local grandpa = require("lib.grandpa")

launch(function()
  start("5_05B_PossessedGrandpa")
  grandpa.watch_the_opening()
  expect_hint("image_5_05B_hint01_to_grandpa")
  grandpa.watch_the_decoy()
  grandpa.the_dog_takes_the_head()
  grandpa.checkpoint("ReturnFromDecoy", 30)
  expect_hint("image_5_05B_hint02_valve")
end)

launch(function()
  start("5_05B_PossessedGrandpa")
  idle()
  expect(checkpoints()[1], "ReturnFromDecoy")
  expect_hint("image_5_05B_hint02_valve")
  grandpa.open_his_mouth()
  expect_hint(nil)
end)

launch(function()
  start("5_05B_PossessedGrandpa")
  grandpa.open_his_mouth()
  grandpa.go_inside()
  grandpa.watch_the_tour()
  expect_hint("image_5_05B_hint01_teeth")
  grandpa.pass_the_teeth()
  wait_until(function() return contains(checkpoints(), "GlimkinAlwaysSave_InsideTeeth") end, 10)
  expect_hint("image_5_05B_hint02_lung")
end)
