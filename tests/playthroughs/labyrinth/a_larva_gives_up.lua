-- He lets the larva of the tunnel see him and rolls back towards where he woke. It comes after him, slower than he
-- rolls, until it strays near the start, where it gives up and swims back home to float where it was. A larva drawn
-- fast enough to catch him there is sent home all the same.
-- options: --seed 1
-- options: --seed 5
route("3_01_SewersLabyrinth", "AfterStart")
idle()
local home = {x = object("First").x, y = object("First").y}
walk_to(2.5, -3)
wait_until(function() return object("First").followInProgress end, 5)
walk_to(-6.5, -3)
wait_until(function() return object("First").x < -1.4 end, 15)
shot("it_gives_up")
wait_until(function() return object("First").x > home.x - 0.5 and not object("First").followInProgress end, 20)
wait(2)
expect(object("Glimkin").dead, false)
assert(math.abs(object("First").x - home.x) < 0.5 and math.abs(object("First").y - home.y) < 0.5, "it is home again")
