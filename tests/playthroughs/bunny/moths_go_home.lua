-- Barked awake with the lamp still dark, the moths stay five seconds at the moonlit window and go home to sleep on the
-- wall; a little later the dog can wake them again, and with the lamp burning by then they go on to it.
local bunny = require("lib.bunny")

start("5_02_SnottyBunny")
bunny.wait_out_the_crash_landing()
idle()
tap("Moths")
wait_until(function() return object("Moths").state == "LightWindowAttracted" end, 20)
wait(1)
shot("at_the_window")
wait_until(function() return object("Moths").state == "Return" end, 10)
wait_until(function() return object("Moths").tappable end, 20)
wait(2)
expect(object("Moths").state, "Return")
-- Asleep, though a sleeper twitches now and then.
expect(contains({"sleep", "sleep_twitch", "sleep_twitch2"}, object("Moth1").animation), true)
shot("home_again")

bunny.light_the_lamp()
bunny.wake_the_moths()
shot("at_the_lamp")
