-- After the rescue the player leaves and comes back through the title: the table as he left it, the grandfather
-- standing and laughing, the bone on the television, which is on and shows the credits.
local epilogue = require("lib.epilogue")
require("lib/menus")

launch(function()
  start("6_01_Epilog")
  epilogue.save_grandpa()
  put_the_game_away()
end)

launch(function()
  continue_from_the_title("6_01_Epilog")
  until_in("Subroom_Main")
  idle()
  expect(subroom(), "Subroom_Main")
  expect(object("Grandpa").standHappy, true)
  expect(object("Grandpa").animation, "stand_happy")
  expect(object("skel_6_01_bone").boneShowed, true)
  expect(object("TV").state, "TurnedOn")
  expect(object("TV").animation, "on")
  shot("back_at_the_table")
  -- Nothing more counts towards his death, however long the boy stays.
  wait(65)
  expect(game_over(), false)
  go_to("TV")
  until_in("Subroom_Credits", 10)
end)
