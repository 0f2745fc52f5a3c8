-- He stands on the panes with his head beyond the tangled moth-dog: the ball hits the dog, which dies slowly under the
-- pulp, and the game is over. Played again from the checkpoint, the dog hangs alive in its web.
local skullberry = require("lib.skullberry")

start("4_04B_Skullberry")
skullberry.into_the_spiders_body()
skullberry.wake_the_plant()
local x, y = skullberry.moth_dog()
skullberry.draw_a_shot_onto(x, y, function() return object("Devirez").state == "Dead" end)
until_playing("Devirez", "tangled_vomit_loop", 5)
shot("the_moth_dog_under_the_pulp")
expect(game_over(), false)
wait_until(game_over, 30)
expect(object("Devirez").animation, "tangled_death_loop")
shot("the_moth_dog_dead")

wait(2)
tap_anywhere()
wait_until(function() return not game_over() and not locked() end, 30)
idle()
expect(object("Devirez").state, "Live")
expect(object("Devirez").animation, "tangled_idle")
wait(12)
expect(game_over(), false)
