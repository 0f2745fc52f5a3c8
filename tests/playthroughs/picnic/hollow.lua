-- The tree gives back whatever the bird's weight does not roll into the nest.
local picnic = require("lib.picnic")

route("1_04F_Picnic", "AfterStartSequence")

go_to("Hollow")
until_playing("UpperHollow", "use_head")
wait(1.2)
shot("head_in_the_tree")
until_playing("Glimkin", "wow", 10)
go_to("Hollow")
until_playing("UpperHollow", "use_head")
wait_until(function()
  assert(object("Glimkin").animation ~= "wow", "he is amazed a second time")
  return not locked()
end)

-- The bird leaves the nest while he is away, but is back before he can push anything through.
picnic.take("Egg")
walk_to(4.6, -6)
wait_until(function() return object("Flappy").branchState == "BranchHeavy" end, 5)
bring("Egg", "Hollow")
until_playing("UpperHollow", "use_egg_medium", 10)
idle()
expect(carried(), {"Egg"})

-- The stick comes out by itself in the end.
go_to("Stick")
wait_until(function() return contains(carried(), "Stick") end, 25)

-- The egg comes back when the ball has got to the nest first.
picnic.take("Ball")
picnic.poke_bees()
bring("Ball", "Hollow")
until_playing("UpperHollow", "use_ball_heavy", 10)
bring("Egg", "Hollow")
until_playing("UpperHollow", "use_egg_medium", 10)
expect(object("Flappy").branchState, "BranchHeavy")
idle()
expect(object("Nest").nestState, "Ball")
expect(carried(), {"Stick", "Egg"})

until_playing("Flappy", "on_nest_wait", 20)
picnic.poke_bees()
picnic.take("Ball")
