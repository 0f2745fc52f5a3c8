-- As the fish, he swims down into the shaft and stops by the anemone on its wall. It draws him in and shuts on him,
-- and his death is its bite of the fish. A tap then brings him back as the fish where he became it.
local labyrinth = require("lib.labyrinth")

route("3_01_SewersLabyrinth", "CollectDeadFish")
idle()
labyrinth.swim_to(72.3, -6.5)
wait_until(function() return object("Glimkin").dead end, 10)
shot("drawn_in")
labyrinth.eaten_by("Anemone6", "fish")
expect(object("Glimkin/Mesh/skel_3_01_glimkin_fish2").active, true)
