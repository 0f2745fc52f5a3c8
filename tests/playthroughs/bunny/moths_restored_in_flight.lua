-- The dog has thrown the tape into the right mound and barks the moths awake, the lamp still dark; while they are at
-- the moonlit window the head takes the tape, and "TapeCollected" is written with the moths in the air. Played again
-- from there, they sleep at home on the wall and the dog can wake them anew: they used to hang where they were for
-- good, out of its reach, so that they never went to the lamp.
local bunny = require("lib.bunny")

launch(function()
  start("5_02_SnottyBunny")
  bunny.wait_out_the_crash_landing()
  bunny.throw_the_tape()
  bunny.roll_head_to(object("SnotMoundRight").x + 1.6)
  idle()
  tap("Moths")
  wait_until(function() return object("Moths").state == "LightWindowAttracted" end, 20)
  idle()
  tap("Plaster")
  bunny.checkpoint("TapeCollected", 30)
  local flying = object("Moths").state
  expect(flying == "LightWindowAttracted" or flying == "Return", true)
end)

launch(function()
  start("5_02_SnottyBunny")
  idle()
  expect(checkpoints()[1], "TapeCollected")
  local moths = object("Moths")
  expect(moths.state, "Idle")
  expect(moths.tappable, true)
  expect(object("Moth1").animation, "sleep")
  shot("asleep_at_home")
  bunny.light_the_lamp()
  bunny.wake_the_moths()
  bunny.trap_the_moths()
end)
