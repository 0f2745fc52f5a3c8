-- After the rescue the diary opens on its first page, and a corner turns it. A picture of the fishing memory plays
-- that level again from its beginning; its end brings the boy back into the diary, open on the same page. He closes
-- it and stands at the chest again, and a continue later finds him at the table.

local epilogue = require("lib.epilogue")

-- The diary lies open on that page: its pictures can be tapped, those of the other page are hidden.
local function expect_open_on(page)
  local first, second = object("0_01_Dayroom1"), object("3_03F_Fishing")
  expect(object("kniga").active, true)
  expect(object("kniga_zamknieta").active, false)
  expect((page == 1 and first or second).tappable, true)
  expect((page == 1 and second or first).visible, false)
  expect(pref("Scene6_01ShouldStartInsideDrawer"), page)
end

launch(function()
  route("6_01_Epilog", "EpilogAfterStartSequence")
  epilogue.open_the_diary()
  shot("the_first_page")
  expect_open_on(1)

  tap("DiaryPage1")
  wait(0.5)
  shot("the_second_page")
  expect_open_on(2)

  epilogue.replay_the_fishing()
  expect(pref("RepeatLevel"), 1)
  shot("back_in_the_diary")
  expect_open_on(2)

  epilogue.close_the_diary()
  shot("back_at_the_chest")
  expect(object("Glimkin").facing, -1)
  expect(math.abs(object("Glimkin").x - object("Drawer/Helpers/StandHelper").x) < 0.3, true)
  expect(pref("Scene6_01ShouldStartInsideDrawer"), 0)
  focus(false)
  wait(0.5)
end)

-- The page is forgotten, so a continue comes back to the table, not into the diary.
launch(function()
  start("6_01_Epilog")
  until_in("Subroom_Main", 10)
  idle()
  wait(2)
  expect(subroom(), "Subroom_Main")
  expect(object("TV").state, "TurnedOn")
  expect(object("TV").tappable, true)
end)
