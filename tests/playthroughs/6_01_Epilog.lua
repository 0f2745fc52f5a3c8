-- The epilogue: the kiss, the family at the table, the choking grandfather and his rescue, the diary, the credits and
-- the last scene.
local epilogue = require("lib.epilogue")

start("6_01_Epilog")

-- A fresh start shows the kiss, then the table: the boy sits through the grandfather's story until the grandfather
-- chokes and his chair falls; the first tap gets the boy down, and he squeezes the bone out of his grandfather.
leg("EpilogAfterStartSequence", function()
  epilogue.watch_the_kiss()
  epilogue.sit_through_the_opening()
  expect(pref("Scene6_01ForceRestart"), 0)
  epilogue.get_down_to_grandpa()
  epilogue.rescue_grandpa()
end)

-- A look in the diary in the chest's drawer, open now on its pictures of the story. Then the television that the bone
-- switched on shows the credits, card by card; the plug at the wall ends them, and after a moment of black the garden
-- behind the house drifts by to the family's window, where a lantern flower comes up.
leg("exit", function()
  epilogue.leaf_through_the_diary()
  epilogue.watch_the_credits()
  epilogue.pull_the_plug()
  epilogue.walk_in_the_garden()
  exit_to("Titlescreen")
end)
