-- He wakes the skullberry and stays where he is, with nothing between him and its mouth: the ball takes him in the
-- face, he drops to the soil and dies there. A tap plays the level again from its newest checkpoint, in the spider's
-- body, with the skullberry asleep.
local skullberry = require("lib.skullberry")

start("4_04B_Skullberry")
skullberry.into_the_spiders_body()
skullberry.wake_the_plant()
until_playing("Skullberry", "vomit_start", 10)
shot("it_retches")
until_playing("Glimkin", "fall", 5)
shot("hit")
wait_until(game_over, 20)
expect(object("Glimkin").animation, "death_loop")
expect(object("Glimkin").y < -13, true)
shot("dead_on_the_soil")

wait(2)
tap_anywhere()
wait_until(function() return not game_over() and not locked() end, 30)
idle()
expect(object("GlimkinSpider_4_04B").active, true)
expect(object("Skullberry").state, "Sleep")
expect(object("Devirez").state, "Live")
