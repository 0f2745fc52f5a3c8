-- The shortest way, by a player in a hurry.
local picnic = require("lib.picnic")

route("1_04F_Picnic", "AfterStartSequence")
picnic.take("Ball")
picnic.pull_stick()
picnic.take("Egg")
picnic.poke_bees()
bring("Egg", "Hollow")

-- He will not throw before the bird has found its egg.
bring("Ball", "Grandpa")
until_playing("Glimkin", "better_not", 10)
expect(object("Flappy").branchState, "BranchHeavy")
wait_until(function() return object("Flappy").branchState == "BranchMedium" end, 20)

picnic.throw()
expect_hint("image_1_04F_hint08_take_basket")
picnic.lower_basket()
picnic.fish_out_ball()

-- He throws while grandfather is still talking.
walk_to(-12.6, -6)
go_to("Grandpa")
idle()
expect(object("Grandpa").animation, "speak")
wait(1.6)
picnic.throw()
exit_to("1_05B_HeadlessChicken")
