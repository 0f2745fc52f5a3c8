-- The grandfather's own level played again out of the diary ends as it always does, and the epilogue that follows
-- starts afresh: the kiss, its achievement, and the seated opening, although the diary's page and the checkpoint of
-- the rescue before are still kept.
local epilogue = require("lib.epilogue")

route("6_01_Epilog", "EpilogAfterStartSequence")
epilogue.open_the_diary()
tap("DiaryPage1")
wait(0.5)
tap("5_05B_PossessedGrandpa")
route("5_05B_PossessedGrandpa")
expect(pref("RepeatLevel"), 1)

epilogue.watch_the_kiss()
epilogue.sit_through_the_opening()
expect(pref("Scene6_01ForceRestart"), 0)
expect(object("Grandpa").standHappy, false)
expect(pref("Scene6_01ShouldStartInsideDrawer"), 2)
expect(contains(checkpoints(), "EpilogAfterStartSequence"), true)
