-- The whole tongue fight, opened from the boss room by its developer's key T: he lashes at the evil's eye until it
-- dies, and lets his mouth shut through every spit as a slow hand would; the evil's death hands back to the boss room.
-- On seed 10 one of the shortest warnings comes just as a late press has queued one more lap of lashes.
-- options: --seed 1
-- options: --seed 10
local grandpa = require("lib.grandpa")

start("5_05B_PossessedGrandpa")
idle(60)
key("T")
grandpa.fight_the_evil()
expect(contains(checkpoints(), "InsideTongueSubscene"), true)
expect(locked(), true)
wait(5)
shot("the_evil_withers")
wait_until(function() return subroom() == "Subroom_Main" end, 15)
