-- A look down the well lets a checkpoint through while the bird is hiding from the bees.
local picnic = require("lib.picnic")

launch(function()
  route("1_04F_Picnic", "AfterStartSequence")
  picnic.take("Ball")
  picnic.pull_stick()
  picnic.poke_bees()
  bring("Ball", "Hollow")
  go_to("Well")
  wait_until(function() return checkpoints()[1] == "BallInNest" end, 10)
  expect(object("Flappy").animation, "scared_loop")
end)

launch(function()
  start("1_04F_Picnic")
  picnic.poke_bees()
  picnic.take("Ball")
end)
