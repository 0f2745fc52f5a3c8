-- A bird that leaves its perch for the ball can be scared off the nest again.
local picnic = require("lib.picnic")

route("1_04F_Picnic", "AfterStartSequence")
picnic.take("Ball")
picnic.pull_stick()
picnic.poke_bees()
picnic.throw()
idle()
expect(object("Nest").nestState, "Ball")
expect(object("BeeNest").animation, "poke")
wait(12)

picnic.poke_bees()
picnic.take("Ball")
