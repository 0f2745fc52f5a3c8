-- A radish driven into the pond drowns; the fish swims up under it, eats it, finds it foul and spits it out, and the
-- radish leaps out of the water and flies again.
local fishing = require("lib.fishing")
route("3_03F_Fishing", "AfterStartScene")

fishing.pee()
local name = fishing.flying()[1]
local start = object("Fish")
fishing.drown(name)
expect(object("Fish").state ~= "Idle", true)
wait_until(function() return object("Fish").animation == "eat_loop" end, 20)
expect(object(name).visible, false)
shot("the_fish_eats_the_radish")
wait_until(function() return object(name).state == "Spited" end, 20)
wait(0.2)
shot("the_radish_is_spat_out")
wait_until(function() return object(name).state == "Flying" end, 10)
expect(object(name).y > 5, true)
wait_until(function() return object("Fish").state == "Idle" end, 20)
expect(math.abs(object("Fish").x - start.x) < 0.1 and math.abs(object("Fish").y - start.y) < 0.1, true)
