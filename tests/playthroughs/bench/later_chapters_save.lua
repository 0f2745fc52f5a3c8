-- Writes the save file of the later chapters that tests/save/old_builds keeps: each level from the mirror on, played
-- by its route up to its second checkpoint (the epilogue has one) in one home folder, a launch each.
--   build/playtest tests/playthroughs/bench/later_chapters_save.lua --home DIR
local legs = {
  {"2_04_DeverurPuzzle", "AfterScreamSave"},
  {"3_03F_Fishing", "AfterFrogQuest"},
  {"3_01_SewersLabyrinth", "PastTheFirstLarva"},
  {"3_04B_Earthworm", "EelpoutComesOut"},
  {"4_03F_WateringStrawberries", "WaterCanFall"},
  {"4_04B_Skullberry", "SpiderKilledByGlimkin"},
  {"5_02_SnottyBunny", "TrapMoths"},
  {"5_05B_PossessedGrandpa", "retrunFromInside1"},
  {"6_01_Epilog", "EpilogAfterStartSequence"},
}

for _, level_and_leg in ipairs(legs) do
  launch(function() route(level_and_leg[1], level_and_leg[2]) end)
end
