-- Whatever a tap sends the dog after, out of the light, it is back in the light and the player's again within a few
-- seconds: the bunny in its hole, the far dark air on either side, the first-aid box and the door's place.
local bunny = require("lib.bunny")

local function fear() return object("Subroom_Main/Mono/DevirezFearManager") end

local function back_in_the_light()
  wait_until(function() return not fear().fearInProgress and not locked() end, 6)
  expect(fear().inLight, true)
  idle()
end

start("5_02_SnottyBunny")
bunny.wait_out_the_crash_landing()
idle()
bunny.roll_head_to(0)
wait_until(function() return object("Glimkin").x < 1 end, 10)
idle()

-- From where it came down the dog flies to its barking spot and barks; led away, the bunny goes home.
tap("SnottyBunny")
until_playing("Devirez", "bark", 10)
wait_until(function() return object("SnottyBunny").followingDevirez end, 2)
idle()
bunny.fly_dog_to(bunny.lead_spot.x, bunny.lead_spot.y)
wait_until(function() return object("SnottyBunny").returningFromFollow end, 15)
back_in_the_light()
wait_until(function() return not object("SnottyBunny").returningFromFollow end, 20)

for _, corner in ipairs({"left", "right"}) do
  local shown = view()
  bunny.fly_dog_to(corner == "left" and shown.min.x + 1 or shown.max.x - 1, shown.max.y - 1)
  wait(0.5)
  back_in_the_light()
end

bunny.roll_head_to(view().max.x - 2)
wait_until(function() return object("Medkit").on_screen and object("Door").on_screen end, 15)
idle()
tap("Medkit")
until_in("Subroom_Medkit")
idle()
back()
until_in("Subroom_Main")
back_in_the_light()

-- The door is his body's to open; before that a tap on it is one on the air by the wall.
local door = object("Door")
tap(door.x, door.y + 2)
wait(1)
back_in_the_light()
