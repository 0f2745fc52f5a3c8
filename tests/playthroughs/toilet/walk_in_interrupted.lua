-- A tap during the walk-in takes his walk over: the doorway stays open and nothing is saved until he goes to the door,
-- which only gives him the ache again.
start("2_04_DeverurPuzzle")
wait_until(function() return not locked() end)
tap(2, -5.5)
idle()
expect(checkpoints(), {})
wait(3)
expect(checkpoints(), {})
-- The doorway is open: he can walk back into it.
tap(14.5, -5.2)
idle()
assert(object("Glimkin").x > 13.5, "the doorway is shut")

go_to("Door")
until_playing("Glimkin", "tummy_ache1")
idle()
expect(checkpoints(), {"AfterStartSceneSeqeuence"})
expect(level(), "2_04_DeverurPuzzle")
