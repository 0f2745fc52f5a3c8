-- The dog and the head dream the boy's own hints: on foot he is shown the way to his grandfather; after the decoy the
-- dog dreams of the valve, not of going to him again, and once it has turned the valve there is nothing left to dream
-- in the room. Played again from the decoy's checkpoint, the dog still dreams of the valve.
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
