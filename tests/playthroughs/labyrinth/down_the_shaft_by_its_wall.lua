-- A player keeps the fish clear of the anemones on the shaft's walls: down the right wall past the first, across to
-- the left below it and on past the second. Come down into the gallery, he is past that step, and the dream shows
-- the next one, the hole to hide in.
local labyrinth = require("lib.labyrinth")

route("3_01_SewersLabyrinth", "CollectDeadFish")
idle()
expect_hint("image_3_01_hint08_swim_down")
labyrinth.swim_to(74.1, -4.2)
labyrinth.swim_to(74.1, -9)
labyrinth.swim_to(70.5, -15)
labyrinth.swim_to(70.5, -22)
labyrinth.swim_to(72.2, -27)
wait_until(function() return contains(checkpoints(), "DownTheShaft") end, 10)
expect(object("Glimkin").dead, false)
expect_hint("image_3_01_hint09_hide_hole")
