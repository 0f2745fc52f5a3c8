-- The talk in the attic writes no checkpoint: a player who quits in the middle of it and comes back sees it again from
-- the start.
require("lib/menus")

launch(function()
  start("5_00C_AtticIntro")
  until_playing("Glimkin", "speak_loop")
  expect(checkpoints(), {})
  -- The game is put away, which writes its settings, and then killed.
  focus(false)
  wait(0.5)
end)

launch(function()
  start()
  reach("gammascreen")
  idle()
  tap("ButtonOK")
  reach("Titlescreen")
  idle()
  tap_anywhere()
  wait_until(function() return level() == "SceneChanger" end, 5)
  wait_until(function() return level() == "5_00C_AtticIntro" end)
  until_in("Subroom_Main")
  until_playing("Devirez", "comes")
  expect(subroom(), "Subroom_Main")
end)
