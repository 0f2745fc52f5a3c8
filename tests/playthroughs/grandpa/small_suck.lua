-- In his first attack the dog hangs low before his chest: when he stops with his mouth over it he rears back and draws
-- it in, trembling, and bites. The game is over, and he falls asleep chewing.
local grandpa = require("lib.grandpa")

start("5_05B_PossessedGrandpa")
route("5_05B_PossessedGrandpa", "retrunFromInside1")
grandpa.hang_low_before_him()
until_playing("Grandpa2", "evil_mouth_suck", 40)
expect(object("Glimkin").animation, "fear_loop")
expect(locked(), true)
shot("drawn_in")
until_playing("Grandpa2", "evil_mouth_kill", 10)
wait_until(game_over, 3)
wait_until(function() return object("Grandpa2").state == "Sleep" end, 5)
expect(object("Grandpa2").tracks[11], "evil_mouth_idle")
shot("chewing")
