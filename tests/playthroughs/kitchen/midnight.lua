-- options: --clock "2026-01-31 23:57"
-- Midnight finds him in the fridge. The chicken leaves him alone while the ghost shows.
local kitchen = require("lib.kitchen")

route("1_05B_HeadlessChicken", "EggsTaken")
assert(now() < 175, "he is too late")
until_in("Subroom_Main", 200)
wait(18); shot("ghost")
assert(kitchen.hidden())
wait(7); shot("frightened_ghost")
wait_until(function() return contains(achievements(), "ACHIEVEMENT_11_MOTHER_I_MISS_YOU") end, 10)
assert(not kitchen.hidden() and not game_over())
