-- Once a picture of the diary has been played again, every exit but one to the title leads back to the epilogue; the
-- garden at the story's end names the title in its own spelling, and still reaches it.
local epilogue = require("lib.epilogue")

route("6_01_Epilog", "EpilogAfterStartSequence")
epilogue.open_the_diary()
tap("DiaryPage1")
wait(0.5)
tap("3_03F_Fishing")
local story_exit = exit_to
exit_to = function() wait_until(function() return level() == "6_01_Epilog" end, 30) end
route("3_03F_Fishing")
exit_to = story_exit
expect(pref("RepeatLevel"), 1)

until_in("Subroom_Drawer", 20)
idle()
epilogue.close_the_diary()
epilogue.watch_the_credits()
epilogue.pull_the_plug()
epilogue.walk_in_the_garden()
exit_to("Titlescreen")
expect(pref("RepeatLevel"), 1)
