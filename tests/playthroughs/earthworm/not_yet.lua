-- Before the mine is in the earthworm's eye the remote does nothing: the fin stops short of the button and he is back
-- in the cistern, thinking better of it. Kicked at the sober earthworm's eye, the mine bounces back.
local earthworm = require("lib.earthworm")
route("3_04B_Earthworm", "GaveMine")
idle()
go_to("Pilot")
until_in("Subroom_Pilot")
idle()
tap("Remote")
until_playing("skel_3_04B_A_Fin", "push_not_yet")
until_in("Subroom_Main")
until_playing("Glimkin", "better_not")
idle()
expect(object("Pilot").tappable, true)
expect(contains(checkpoints(), "KilledEearthworm"), false)

earthworm.kick_the_mine_to_the_earthworm()
local x, y = object("Mine").x, object("Mine").y
go_to("Mine")
until_playing("Glimkin", "better_not")
idle()
expect(object("Mine").state, "FloatingFinal")
expect(math.abs(object("Mine").x - x) < 0.2 and math.abs(object("Mine").y - y) < 0.2, true)
expect(contains(checkpoints(), "MineInEarthwormEye"), false)
