-- After the decoy he falls asleep, his valve comes on and the dog turns it: his jaw falls open and he takes taps. Played
-- again from "ReturnFromDecoy", as after a death on the first trip inside, he falls asleep anew and the valve comes on
-- again: it used to stay off for good, and there was no way into him.
local grandpa = require("lib.grandpa")

launch(function()
  start("5_05B_PossessedGrandpa")
  grandpa.watch_the_decoy()
  grandpa.the_dog_takes_the_head()
  wait_until(function() return contains(checkpoints(), "ReturnFromDecoy") end, 30)
  grandpa.open_his_mouth()
  shot("his_jaw_open")
end)

launch(function()
  start("5_05B_PossessedGrandpa")
  idle()
  expect(checkpoints()[1], "ReturnFromDecoy")
  grandpa.open_his_mouth()
  expect(object("GrandpaKnob").tappable, false)
  expect(object("GrandpaKnob").state, "TurnOff")
  shot("his_jaw_open_again")
end)
