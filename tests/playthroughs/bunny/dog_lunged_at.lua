-- The bunny goes home after the dog, having come out no further than 1.5 ahead of his head. The dog flown after it,
-- into its reach: it turns, shoots its snot string out at the dog and swallows it, and the game is over. Played
-- again, the dog flies under the window, and the bunny dozes in its hole.
local bunny = require("lib.bunny")

start("5_02_SnottyBunny")
bunny.wait_out_the_crash_landing()
idle()
bunny.roll_head_to(0)
wait_until(function() return object("Glimkin").x < 1 end, 10)
bunny.bark_and_fly_off(bunny.lead_spot)
wait_until(function() return object("SnottyBunny").returningFromFollow end, 15)
idle()
bunny.fly_dog_to(5, -3.3)
until_playing("SnottyBunny", "attack_devirez", 10)
expect(object("Devirez").x < object("SnottyBunny").x + 7, true)
expect(object("SnottyBunny").returningFromFollow, false)
expect(locked(), true)
wait_until(function() return object("SnottyBunny").aiming end, 3)
wait(0.4)
shot("the_snot_string")
wait_until(game_over, 10)
shot("the_dog_eaten")

bunny.play_again()
expect(object("Devirez").x > 10, true)
expect(object("SnottyBunny").followingDevirez, false)
expect(object("SnottyBunny").animation, "idle")
