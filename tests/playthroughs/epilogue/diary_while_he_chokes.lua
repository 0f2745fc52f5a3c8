-- While the grandfather chokes the diary lies shut in its drawer: nothing on it can be tapped, and the minute that
-- he has left stands still until the boy is back at the table.
local epilogue = require("lib.epilogue")

start("6_01_Epilog")
epilogue.watch_the_kiss()
epilogue.sit_through_the_opening()

-- The first tap gets him down, and takes him to the chest.
tap("Drawer")
until_playing("Glimkin", "sit_get_down", 5)
until_playing("Glimkin", "drawer_reach", 30)
until_in("Subroom_Drawer", 10)
idle()
shot("the_diary_shut")
expect(object("kniga_zamknieta").active, true)
expect(object("kniga").active, false)
for _, name in ipairs({"DiaryPage1", "DiaryPage2", "0_01_Dayroom1", "2_04_Deverur", "3_03F_Fishing"}) do
  expect(object(name).visible, false)
  expect(object(name).tappable, false)
end

local counted = object("Grandpa").effortTime
expect(counted < 60, true)
wait(70)
expect(object("Grandpa").effortTime, counted)
expect(object("Grandpa").deathInProgress, false)

-- Back at the table the count goes on, and at a minute he dies.
epilogue.close_the_diary()
wait_until(function() return object("Grandpa").effortTime > counted + 1 end, 10)
wait_until(game_over, 70)
