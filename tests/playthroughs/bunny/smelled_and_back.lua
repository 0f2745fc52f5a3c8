-- His head rolls past the smell line and back again: the bunny sniffs after it and settles. A bark still brings it
-- out of its hole after the dog; it goes no further than 1.5 ahead of his head, and home again, the dog kept more than
-- 7 to the right of it, out of its reach.
local bunny = require("lib.bunny")

start("5_02_SnottyBunny")
bunny.wait_out_the_crash_landing()
idle()
bunny.roll_head_past_the_smell_line()
bunny.roll_head_to(0)
until_playing("SnottyBunny", "hole_aware_reverse", 10)
until_playing("SnottyBunny", "idle", 5)
expect(object("SnottyBunny").snottyPreparedToAttackGK, false)
expect(object("SnottyBunny").eatGKinProgress, false)
expect(object("SnottyBunny").dontThinkAnymore, false)

bunny.bark_and_fly_off({x = 10.5, y = -3.3})
wait_until(function() return object("SnottyBunny").returningFromFollow end, 15)
expect(math.abs(object("SnottyBunny").x - (object("Glimkin").x + 1.5)) < 0.1, true)
shot("the_bunny_turns_back")
wait_until(function() return not object("SnottyBunny").returningFromFollow end, 15)
expect(object("SnottyBunny").animation, "idle")
expect(game_over(), false)
