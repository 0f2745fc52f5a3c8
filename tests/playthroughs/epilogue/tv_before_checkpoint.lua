-- The bone switches the television on in its flight, before the rescue's checkpoint is written, so that the
-- checkpoint holds the set on and every later load can reach the credits.
local epilogue = require("lib.epilogue")

start("6_01_Epilog")
epilogue.watch_the_kiss()
epilogue.sit_through_the_opening()
epilogue.get_down_to_grandpa()
wait_until(in_effort, 20)
expect(object("TV").tappable, false)
struggle()
wait_until(function() return object("TV").state == "TurnedOn" end, 15)
expect(checkpoints(), {})
epilogue.checkpoint("EpilogAfterStartSequence", 20)
expect(object("TV").tappable, true)
