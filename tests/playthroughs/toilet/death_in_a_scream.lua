-- He reaches for the shelf and does not resist the scream: its last stage kills him, and he starts again where the
-- monster first screamed, with the bowl used, the monster on the ceiling and the shelf broken once.
local toilet = require("lib.toilet")

route("2_04_DeverurPuzzle", "AfterScreamSave")
idle()
go_to("Shelf")
toilet.give_in()
expect(object("Glimkin").animation, "effort_deverur_scream_start_3")
wait(1); shot("the_scream_won")
expect(checkpoints()[1], "AfterScreamSave")

wait(1)
tap_anywhere()
wait_until(function() return level() == "2_04_DeverurPuzzle" and not game_over() and subroom() == "Subroom_Main" end)
idle()
shot("back_under_the_monster")
expect(checkpoints()[1], "AfterScreamSave")
expect(object("Deverur").showed, true)
expect(object("Deverur").lifes, 3)
expect(object("FartingManager").state, "Disactivated")
expect(object("ToiletBowl").tappable, false)
expect(object("ToiletBowl").toiletState, "BowlbeastComes")
expect(object("Shelf").state, 1)

-- From here the level plays on as before.
toilet.reach_for_the_shelf()
wait_until(function() return object("Shelf").state == 2 end, 10)

-- Nothing that the fatal scream held back outlives the restart: the next attack still writes its checkpoint.
toilet.flush_during_the_dance()
wait_until(function() return checkpoints()[1] == "AfterFlushAttack" end, 40)
expect(object("Deverur").lifes, 2)
expect(object("Deverur").skinName, "mask_broken")
