-- Tapped from beyond its reach, the way out sends the fish to it. The pointer that rests on it starts the way out
-- once he is near, and his arrival there does not start it a second time: the game would say so.
local labyrinth = require("lib.labyrinth")
route("3_01_SewersLabyrinth", "DownTheShaft")

labyrinth.swim_to(97, -27)
local exit = object("Exit")
expect(math.abs(object("Glimkin").x - exit.x) > 4, true)
tap("Exit")
wait_until(locked, 10)
expect(math.abs(object("Glimkin").x - exit.x) < 3, true)
shot("pointing_at_the_way_out")
exit_to("3_04B_Earthworm")
