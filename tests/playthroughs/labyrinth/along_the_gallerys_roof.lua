-- Down the shaft and along the gallery's roof rather than its middle: the gallery's checkpoint is written all the same,
-- and the game comes back there, with the fish in the gallery, the quake over.
local labyrinth = require("lib.labyrinth")

launch(function()
  route("3_01_SewersLabyrinth", "CollectDeadFish")
  idle()
  labyrinth.swim_to(72.2, -20)
  labyrinth.swim_to(72.2, -24.2)
  labyrinth.swim_to(84, -24.2)
  expect(checkpoints()[1], "DownTheShaft")
end)

launch(function()
  start("3_01_SewersLabyrinth")
  idle()
  expect(checkpoints()[1], "DownTheShaft")
  local fish = object("Glimkin")
  expect(fish.y < -23 and fish.y > -30, true)
  labyrinth.swim_to(93, -27)
  labyrinth.swim_to(103, -27)
  expect(object("Glimkin").dead, false)
end)
