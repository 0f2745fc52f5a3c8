-- The wind holds the head over the hose's mouth for as long as the player takes to choose. Blown to the right, it
-- drops back onto the boards, and the wind takes it again at the mouth; blown to the left, onto his body.
local bunny = require("lib.bunny")

start("5_02_SnottyBunny")
bunny.play_to_the_transistor()
bunny.repair_the_vacuum_switch()
bunny.throw_the_tape()
bunny.take_the_tape()
bunny.tape_the_pipe_hole()

idle()
local mouth = object("VacuumWind")
bunny.roll_head_to(mouth.x)
wait_until(function() return object("VacuumWind").inWind end, 20)
wait_until(function() return not locked() end, 10)
local lifted = object("VacuumWindTargetHelper")
wait(30)
local head = object("Glimkin")
expect(math.abs(head.x - lifted.x) < 0.3 and math.abs(head.y - lifted.y) < 0.45, true)
expect(object("VacuumWind").inWind, true)

tap(head.x + 3, head.y + 1)
wait_until(function() return not object("VacuumWind").inWind end, 5)
wait(2)
expect(object("Glimkin").x > mouth.x + 1, true)
expect(contains(checkpoints(), "GetBody"), false)

bunny.ride_the_wind_to_the_body()
