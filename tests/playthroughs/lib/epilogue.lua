-- The steps of the epilogue, shared by its route and its other scripts.
--
-- Who writes which: the kiss, the seated opening and the boy getting down are the level's flow; the rescue, the bone
-- and the television are the grandfather's; the drawer and the diary are the diary's; the credits, the plug and the
-- last scene are the credits'.
local epilogue = {}

-- Waits, tapping nothing, until the checkpoint has been written.
function epilogue.checkpoint(name, limit)
  wait_until(function() return contains(checkpoints(), name) end, limit or 60)
end

function epilogue.seated()
  local boy = object("Glimkin")
  return boy.animation:find("^sit_") ~= nil and boy.animation ~= "sit_get_down"
end

-- In the dark the boy's light rises, and the grandfather's face peeks out from behind him, smiling; his kiss is the
-- eternal light. Then the table at dawn.
function epilogue.watch_the_kiss()
  until_in("Subroom_D_Final", 20)
  wait(3)
  shot("the_boys_light_rises")
  -- On a track of its own, the fifth.
  wait_until(function() return object("Background/skel_5_05B_D_bg").tracks[6] == "peekaboo" end, 20)
  wait(2)
  shot("the_grandfather_peeks_out")
  wait_until(function() return contains(achievements(), "ACHIEVEMENT_4_ETERNAL_LIGHT") end, 20)
  shot("the_kiss")
  until_in("Subroom_Main", 20)
end

-- At the table the boy swings his legs, looks at the eelpout, tells his grandfather something; the grandfather
-- laughs, speaks, swells and chokes, and his chair falls over. Taps do nothing until it has.
function epilogue.sit_through_the_opening()
  wait(2)
  shot("the_family_at_the_table")
  expect(epilogue.seated(), true)
  until_playing("Glimkin", "sit_fear", 60)
  idle(10)
  shot("the_grandfather_chokes")
end

-- The first tap gets him down from his seat, and the walk that it asked for follows: to his grandfather.
function epilogue.get_down_to_grandpa()
  tap("Grandpa")
  until_playing("Glimkin", "sit_get_down", 5)
  wait_until(function() return object("Glimkin").z < -4.5 end, 20)
  -- The seat's obstacle comes on in the frame after he has left it.
  wait(0.1)
  expect(off_walkable(-3, -4.4) > 0, true)
end

-- The grandfather ------------------------------------------------------------------------------------------------

-- From a fresh start, through the kiss and the opening, to the rescue's checkpoint.
function epilogue.save_grandpa()
  epilogue.watch_the_kiss()
  epilogue.sit_through_the_opening()
  epilogue.get_down_to_grandpa()
  epilogue.rescue_grandpa()
end

-- Once the boy has got down, he goes round behind his choking grandfather and squeezes, press by press, until the
-- bone flies out. The grandfather stands up laughing, the boy steps back and dances, the dog and the eelpout are
-- glad, and the bone lands on the television's button and switches it on, all before the checkpoint is written.
function epilogue.rescue_grandpa()
  wait_until(in_effort, 20)
  wait(1)
  shot("the_boy_holds_his_grandfather")
  struggle()
  until_playing("Grandpa", "stand_happy_start", 10)
  wait(1.1)
  shot("the_bone_flies")
  until_playing("Glimkin", "dance2", 10)
  -- He is back in front of his grandfather before he dances.
  expect(math.abs(object("Glimkin").x - object("Grandpa/Helpers/StandHelper").x) < 0.3, true)
  wait(1)
  shot("the_boy_dances")
  expect(object("TV").state, "TurnedOn")
  epilogue.checkpoint("EpilogAfterStartSequence", 20)
  idle()
  expect(object("Grandpa").animation, "stand_happy")
  expect(object("Grandpa").tappable, false)
  shot("the_family_is_glad")
end

-- The diary ------------------------------------------------------------------------------------------------------

-- He opens the chest's drawer, and the diary slides up into view.
function epilogue.open_the_diary()
  go_to("Drawer")
  until_playing("Glimkin", "drawer_reach", 5)
  until_in("Subroom_Drawer", 10)
  idle()
end

-- Once the grandfather is saved, the diary lies open on its first page of pictures of the story, and the corner at the
-- bottom turns it to the second; he shuts it again and goes on.
function epilogue.leaf_through_the_diary()
  epilogue.open_the_diary()
  shot("the_diary_open")
  expect(object("0_01_Dayroom1").tappable, true)
  tap("DiaryPage1")
  wait(0.5)
  shot("the_diary_turned")
  expect(object("5_05B_PossessedGrandpa").tappable, true)
  epilogue.close_the_diary()
end

-- On the second page, the picture of the fishing memory plays that level again through its route; its end, which
-- in the story leads on into the sewers, brings him back into the diary.
function epilogue.replay_the_fishing()
  tap("3_03F_Fishing")
  local story_exit = exit_to
  exit_to = function() wait_until(function() return level() == "6_01_Epilog" end, 30) end
  route("3_03F_Fishing")
  exit_to = story_exit
  until_in("Subroom_Drawer", 20)
  idle()
end

-- He shuts it, and stands at the chest again.
function epilogue.close_the_diary()
  back()
  until_in("Subroom_Main", 10)
  until_playing("Glimkin", "drawer_reach_reverse", 5)
  idle()
end

-- The credits and the garden -------------------------------------------------------------------------------------

epilogue.credit_pages = {"01_elvio", "02_dravin", "03_kolmet", "04_ferund", "05_thanks"}

-- He goes up to the television that the bone switched on, and the credits come up on it, card by card.
function epilogue.watch_the_credits()
  go_to("TV")
  until_in("Subroom_Credits", 20)
  until_playing("Credits", epilogue.credit_pages[1], 5)
  idle()
  shot("who_drew_it")
end

-- Each card for four seconds, each acting out who did what; the thanks stay.
function epilogue.wait_through_every_card()
  for i = 2, #epilogue.credit_pages do
    until_playing("Credits", epilogue.credit_pages[i], 5)
    wait(2)
    shot("credits_" .. epilogue.credit_pages[i])
  end
  wait(12)
  expect(object("Credits").animation, "05_thanks")
end

-- The plug in the wall beside the set: it comes out with a spark, the picture dies and the screen stays black a
-- while; then the garden behind the house.
function epilogue.pull_the_plug()
  idle()
  tap("TurnTVOff")
  until_playing("TurnTVOff", "pull_out_plug", 1)
  expect(object("Credits").visible, false)
  until_in("Subroom_C_Love", 10)
end

-- A slow drift along the garden under the moon to the kitchen window, where the family sits; there a small light of
-- its own comes up out of the lawn, a lantern flower. Nothing hurries it, and it ends at the title.
function epilogue.walk_in_the_garden()
  wait(2)
  shot("the_garden_behind_the_house")
  expect(locked(), true)
  tap_anywhere()
  wait(18)
  shot("the_strawberries_and_the_glasshouse")
  until_playing("skel_6_01_C_love", "appear", 25)
  wait(10)
  shot("a_light_of_its_own")
end

return epilogue
