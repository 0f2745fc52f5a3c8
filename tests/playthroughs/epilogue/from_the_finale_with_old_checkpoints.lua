-- The finale leads into a fresh epilogue even when an earlier ending left its checkpoint: the kiss and the opening
-- play, nothing is restored, and the word to start afresh is taken back.
local epilogue = require("lib.epilogue")
require("lib/menus")

launch(function()
  route("6_01_Epilog", "EpilogAfterStartSequence")
  put_the_game_away()
end)

launch(function()
  route("5_05B_PossessedGrandpa")
  expect(pref("Scene6_01ForceRestart"), 1)
  expect(checkpoints(), {"EpilogAfterStartSequence"})
  epilogue.watch_the_kiss()
  wait(1)
  expect(pref("Scene6_01ForceRestart"), 0)
  expect(epilogue.seated(), true)
  expect(object("Grandpa").standHappy, false)
  epilogue.sit_through_the_opening()
end)
