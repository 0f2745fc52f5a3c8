-- The well's odds and ends, and a ball that is fished out before the bird has its egg.
local picnic = require("lib.picnic")

route("1_04F_Picnic", "BallInNest")
picnic.pull_stick()
picnic.poke_bees()
picnic.take("Ball")
until_playing("Flappy", "on_nest_wait", 20)
picnic.throw()
picnic.take("Basket")

visit("Well")
tap("Ball")
until_playing("Handle", "reach", 1)
wait(1)
shot("reaching")
visit("Rope")
expect(object("Rope").animation, "rope_extension_idle")
leave_close_up()
expect(object("studnia_lina_dol").active, true)
expect(object("studnia_lina_gora").active, false)

-- The rope is wound up before the basket is hung on it.
bring("Basket", "Well")
until_playing("Rope", "rope_shorten", 10)
idle()
expect(object("Rope").animation, "rope_basket_idle")

-- A turn at the wrong moment brings the basket up empty.
visit("Handle")
wait_until(function() return object("Ball").x > 102.5 end)
visit("Handle")
expect(object("Rope").animation, "rope_basket_idle")
expect(object("Ball").visible, true)
visit("Handle")
picnic.fish_out_ball()

-- The well is no way out any more, so the bird catches the ball.
picnic.throw()
idle()
expect(object("Nest").nestState, "Ball")
