-- He flicks the vacuum's toggle on before the transistor is in: it only clicks, and the panel's view stays. The
-- transistor then starts the vacuum and closes the view at once, without the vacuum's sound; taped, the hose still
-- sucks, and the wind still carries the head onto his body.
local bunny = require("lib.bunny")

start("5_02_SnottyBunny")
bunny.play_to_the_transistor()

tap("Vacuum")
until_in("Subroom_Vacuum")
idle()
tap("VacuumSwitch")
wait_until(function() return object("VacuumSwitch").turnOn end, 10)
idle()
wait(1)
expect(subroom(), "Subroom_Vacuum")
shot("the_toggle_on")

use("Transistor", "TransistorPort")
wait_until(function() return object("TransistorPort").transistorIn end, 20)
wait_until(function() return subroom() == "Subroom_Main" end, 3)
idle()
expect(object("Vacuum").tappable, false)
expect(object("Vacuum").pipeSuction, false)

bunny.throw_the_tape()
bunny.take_the_tape()
bunny.tape_the_pipe_hole()
bunny.ride_the_wind_to_the_body()
