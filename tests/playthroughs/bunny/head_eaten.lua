-- His head rolled past the smell line wakes the bunny in its hole; rolled on to its feet, the head is grabbed,
-- swallowed and spat out, its light in the bunny's mouth, and the game is over. Played again, he lies under the
-- window, and the bunny dozes.
local bunny = require("lib.bunny")

start("5_02_SnottyBunny")
bunny.wait_out_the_crash_landing()
idle()
bunny.roll_head_past_the_smell_line()
expect(object("SnottyBunny").snottyPreparedToAttackGK, true)
shot("the_bunny_smells_him")

bunny.roll_head_to(-9.5)
until_playing("SnottyBunny", "hole_attack_gk", 5)
expect(locked(), true)
wait(0.6)
shot("the_head_grabbed")
wait_until(game_over, 10)
expect(object("Devirez").animation, "fear_loop")
shot("the_head_eaten")

bunny.play_again()
expect(object("Glimkin").x > 5, true)
expect(object("SnottyBunny").animation, "idle")
