-- The dog is afraid of the dark. Sent from the moonlight to the dark far side of the room, it flies only as far as the
-- light goes: there it stops and trembles, the input locked, and then darts back in. The lamp, once it burns, lights
-- more of the room, and the same flight goes farther.
local bunny = require("lib.bunny")

local function fear() return object("Subroom_Main/Mono/DevirezFearManager") end

-- A flight to the left edge of the picture, high up, that ends in fright: how far left the dog got.
local function fly_into_the_dark(picture)
  idle()
  bunny.fly_dog_to(view().min.x + 1, 3)
  wait_until(function() return fear().fearInProgress end, 20)
  expect(locked(), true)
  until_playing("Devirez", "fear_loop", 2)
  shot(picture)
  local leftmost = object("Devirez").x
  wait_until(function() return not fear().fearInProgress end, 20)
  expect(fear().inLight, true)
  expect(object("Devirez").animation, "fly_happy")
  idle()
  return leftmost
end

start("5_02_SnottyBunny")
bunny.wait_out_the_crash_landing()
local in_moonlight = fly_into_the_dark("afraid_beyond_the_moonlight")
expect(in_moonlight > -3, true)

bunny.light_the_lamp()
local in_lamplight = fly_into_the_dark("afraid_beyond_the_lamplight")
expect(in_lamplight < in_moonlight - 1, true)
shot("back_in_the_lamplight")
