-- The dog barks and stays where it barked: the bunny comes out after it and, once the dog is within 5 of its stand
-- point, shoots its snot string at it and swallows it. A slow hand has some seconds after the bark to fly the dog on.
local bunny = require("lib.bunny")

start("5_02_SnottyBunny")
bunny.wait_out_the_crash_landing()
idle()
bunny.roll_head_to(4)
wait_until(function() return object("Glimkin").x < 5 end, 10)
bunny.bark_at_the_bunny()
wait_until(function() return object("SnottyBunny").followingDevirez end, 2)
local out = now()
idle()
until_playing("SnottyBunny", "attack_devirez", 15)
local room = now() - out
expect(room > 4.5, true)
wait_until(game_over, 10)
shot("the_dog_caught")
