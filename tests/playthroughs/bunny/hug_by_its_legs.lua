-- The bunny sits eating at the mound, drawn down to its feet on the boards: a tap low on its legs is a tap on it, and
-- he comes to hug it, never walks off to stand in the boards before it.
start("5_02_SnottyBunny")
route("5_02_SnottyBunny", "GetBody")

idle()
tap(object("Glimkin").x + 6, -6.2)
wait_until(function() return object("Glimkin").x > object("SnotMoundLeft").x + 4 end, 30)
idle()
local bunny = object("SnottyBunny")
tap(bunny.x - 3, -6.2)
wait_until(function() return math.abs(object("Glimkin").x - (bunny.x - 3)) < 0.3 end, 30)
idle()
tap(bunny.x, bunny.y - 0.45)
until_playing("SnottyBunny", "hug_loop")
wait_until(function() return contains(achievements(), "ACHIEVEMENT_3_BUNNY") end, 30)
