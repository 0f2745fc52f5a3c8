-- A checkpoint written after the fish brings him back as the fish, where it lay, laughing out of its mouth again. The
-- dead fish is gone and the clam is shut to him, and he swims on.
local labyrinth = require("lib.labyrinth")

launch(function()
  route("3_01_SewersLabyrinth", "CollectDeadFish")
end)

launch(function()
  start("3_01_SewersLabyrinth")
  until_playing("skel_3_01_glimkin_fish2", "laugh", 30)
  shot("laughing_again")
  idle()
  expect(checkpoints()[1], "CollectDeadFish")
  expect(object("DeadFish").visible, false)
  expect(object("Clam").tappable, false)
  labyrinth.swim_to(72.2, -8)
  shot("swimming_on")
end)
