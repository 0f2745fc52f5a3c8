-- The credits waited through to the thanks, which stay until the plug is pulled; and, coming back after the rescue,
-- the plug pulled on the first card: two seconds of black after the fade, then the garden. Both end at the title.
local epilogue = require("lib.epilogue")

launch(function()
  start("6_01_Epilog")
  epilogue.save_grandpa()
  epilogue.watch_the_credits()
  epilogue.wait_through_every_card()
  epilogue.pull_the_plug()
  epilogue.walk_in_the_garden()
  exit_to("Titlescreen")
end)

launch(function()
  start("6_01_Epilog")
  until_in("Subroom_Main", 20)
  epilogue.watch_the_credits()
  expect(object("Credits").animation, "01_elvio")
  tap("TurnTVOff")
  -- The fade-out, then the black held: the camera waits out of sight, where nothing is drawn.
  wait_until(function() return view().min.y > 1200 end, 5)
  local black = now()
  until_in("Subroom_C_Love", 5)
  expect(math.abs(now() - black - 2) < 0.1, true)
  epilogue.walk_in_the_garden()
  exit_to("Titlescreen")
end)
