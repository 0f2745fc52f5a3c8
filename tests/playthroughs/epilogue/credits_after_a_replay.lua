-- Once a picture of the diary has sent the boy back into a level, every exit but one leads back to the epilogue; the
-- end of the credits is that one, and reaches the title.
local epilogue = require("lib.epilogue")

start("6_01_Epilog")
epilogue.save_grandpa()
epilogue.open_the_diary()
tap("DiaryPage1")
wait(0.5)
epilogue.replay_the_fishing()
epilogue.close_the_diary()

expect(pref("RepeatLevel"), 1)
epilogue.watch_the_credits()
epilogue.pull_the_plug()
epilogue.walk_in_the_garden()
exit_to("Titlescreen")
expect(pref("RepeatLevel"), 1)
