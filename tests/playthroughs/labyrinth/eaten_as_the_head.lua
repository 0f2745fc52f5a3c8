-- Over the wall, he lets the larva past the anemone see him and hides in the clam, and the anemone eats the larva.
-- Then he rolls back towards the anemone and stops short of it: it draws him up into its mouth and shuts on him, and
-- his death is its bite. A tap then brings him back on the ledge.
local labyrinth = require("lib.labyrinth")

route("3_01_SewersLabyrinth", "OverTheWall")
idle()
walk_to(50, -3)
idle()
tap(57, -3)
wait_until(function() return object("ByTheAnemone").followInProgress end, 8)
tap("Clam")
until_playing("Clam", "idle_closed", 10)
wait_until(function() return object("ByTheAnemone").dead end, 20)
-- Its meal shows him what the clam is for.
wait_until(function() return hint() == "image_3_01_hint07_use_fish" end, 3)
wait_until(function() return not object("Anemone5").eatInProgress end, 20)

tap(55.5, -3)
wait_until(function() return object("Glimkin").y > -2.5 end, 15)
shot("drawn_in")
labyrinth.eaten_by("Anemone5", "head")
expect(object("Glimkin/Mesh").active, true)
assert(object("Glimkin").y > 1.5, "he starts again on the ledge")
