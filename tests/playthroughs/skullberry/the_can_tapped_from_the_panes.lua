-- The cocoon melted under the bathtub's ball while he hangs on the panes beyond it. He climbs down the panes until the
-- can shows below him: a tap on it from there takes him down onto the soil and on to it, as a tap on the faucet or the
-- barrel does, and he takes it.
local skullberry = require("lib.skullberry")

route("4_04B_Skullberry", "BarrelOnGround")
idle()
local x, y = skullberry.bathtub()
skullberry.shoot_at(x, y, function() return object("WateringCan").state ~= "Cocoon" end)
wait_until(function() return object("WateringCan").state == "WateringCan" end, 10)
idle()
expect(skullberry.on_glass(), true)
skullberry.dodge_the_next_ball(30)
skullberry.until_the_ball_is_gone()
idle()
skullberry.go(object("WateringCan").x + 1.5, -7)
expect(skullberry.on_glass(), true)
expect(object("WateringCan").on_screen, true)
tap("WateringCan")
wait_until(function() return contains(checkpoints(), "WateringCanTaken") or game_over() end, 20)
expect(game_over(), false)
expect(skullberry.on_glass(), false)
expect(carried(), {"WateringCan"})
