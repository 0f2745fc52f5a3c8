-- While the grandfather tells his story the boy stays on his seat, whatever the player taps; the first tap after the
-- chair has fallen gets him down, and it is that tap's walk that he makes.
local epilogue = require("lib.epilogue")

start("6_01_Epilog")
epilogue.watch_the_kiss()
wait(3)
local seat = object("Glimkin")
expect(locked(), true)
tap(-8, -6)
wait(2)
tap(4.5, -2)
wait(1)
expect(epilogue.seated(), true)
expect(object("Glimkin").x, seat.x)
expect(object("Glimkin").z >= -4.5, true)

until_playing("Glimkin", "sit_fear", 60)
idle(10)
expect(object("Glimkin").x, seat.x)
epilogue.get_down_to_grandpa()
wait_until(function() return object("Glimkin").x > 5.5 end, 20)
