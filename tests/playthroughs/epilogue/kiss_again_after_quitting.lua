-- Straight from the finale the epilogue starts afresh. A player who quits during the kiss and continues from the
-- title sees the kiss again, since the finale's word that the table be laid afresh still holds; only the opening at
-- the table takes it back.
require("lib/menus")
local epilogue = require("lib.epilogue")

launch(function()
  route("5_05B_PossessedGrandpa")
  until_in("Subroom_D_Final", 20)
  expect(pref("Scene6_01ForceRestart"), 1)
  wait(3)
  put_the_game_away()
end)

launch(function()
  continue_from_the_title("6_01_Epilog")
  expect(pref("Scene6_01ForceRestart"), 1)
  epilogue.watch_the_kiss()
  wait(1)
  expect(pref("Scene6_01ForceRestart"), 0)
  expect(epilogue.seated(), true)
end)
