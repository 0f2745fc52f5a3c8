-- The menu opened over the credits, and Escape pressed again in it: the game leaves for the title, through the black
-- that the credits hold before whatever comes next.
local epilogue = require("lib.epilogue")

launch(function()
  start("6_01_Epilog")
  epilogue.save_grandpa()
end)

launch(function()
  start("6_01_Epilog")
  until_in("Subroom_Main", 20)
  epilogue.watch_the_credits()
  key("Escape")
  wait_until(in_menu, 2)
  idle()
  key("Escape")
  exit_to("Titlescreen")
end)
