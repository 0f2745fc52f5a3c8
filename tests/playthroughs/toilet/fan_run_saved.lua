-- A run of the fan is not kept by a checkpoint: one written while the fan runs gives the switch back afterwards.
local toilet = require("lib.toilet")

launch(function()
  route("2_04_DeverurPuzzle", "AfterStartSceneSeqeuence")
  go_to("ToiletBowl")
  wait_until(function() return contains(checkpoints(), "AfterScreamSave") end, 60)
  -- The rise broke the shelf once; four more screams and the pipe falls.
  for _ = 1, 4 do toilet.reach_for_the_shelf() end
  wait_until(function() return object("Pipe").visible end, 10)
  go_to("FanSwitch")
  wait_until(function() return object("FanSwitch").on end, 10)
  go_to("Pipe")
  wait_until(function() return contains(checkpoints(), "CollectPipe") end)
  expect(object("FanSwitch").fanInProgress, true)
end)

launch(function()
  start("2_04_DeverurPuzzle")
  idle()
  expect(checkpoints()[1], "CollectPipe")
  expect(object("FanSwitch").on, false)
  expect(object("FanSwitch").tappable, true)
  go_to("FanSwitch")
  wait_until(function() return object("FanSwitch").on end, 10)
  shot("the_fan_runs_again")
end)
