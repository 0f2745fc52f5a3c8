-- Behind the mirror the monster's face comes up behind his reflection. If it reaches the glass before the water is
-- let through, it screams him back into the room. What he set stays as he left it, and so it does when he leaves by
-- himself.
local toilet = require("lib.toilet")

route("2_04_DeverurPuzzle", "CollectPipe")
toilet.pipe_into_the_mirror()
tap("Cutout"); wait_until(function() return object("Cutout").state == "Open" end, 5)
tap("Pipe"); wait_until(function() return object("Pipe").state == 1 end, 5)
wait(5); shot("the_face_behind_him")

-- Too little water: the tap only turns.
tap("Tap"); wait(1)
expect(subroom(), "Subroom_Mirror")
until_in("Subroom_Main", 20)
struggle()
idle()
assert(not game_over())

visit("Mirror")
until_in("Subroom_Mirror"); idle()
expect(object("Cutout").state, "Open")
expect(object("Valve").state, "Close")
expect(object("Pipe").state, 1)
expect(object("Pipe").pipeUsed, true)
tap("Pipe"); wait_until(function() return object("Pipe").state == 2 end, 5)
leave_close_up()

visit("Mirror")
until_in("Subroom_Mirror"); idle()
expect(object("Pipe").state, 2)
toilet.set_the_pipes()
toilet.open_the_tap()
exit_to("3_00C_SewersIntro")
