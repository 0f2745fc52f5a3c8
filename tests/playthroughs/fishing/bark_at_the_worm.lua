-- Once the frog has farted itself away, the dog flies down the shaft under its hole into the burrow and barks at the worm, which crawls on.
route("3_03F_Fishing", "AfterFrogQuest")

local hole_x = 10
local down_the_shaft = false
local function watch()
  local dog = object("Glimkin")
  if dog.y < 3 and math.abs(dog.x - hole_x) < 0.3 then down_the_shaft = true end
  -- Below the ground he is nowhere but in the shaft or the burrow.
  if dog.y < 2.9 then expect(math.abs(dog.x - hole_x) < 0.3 or dog.y < -0.3, true) end
  -- Out of the shaft and into the burrow, it is behind the ground's cut face.
  if dog.y < -0.3 and math.abs(dog.x - hole_x) > 0.3 then expect(math.abs(dog.z - 0.2) < 1e-3, true) end
end

idle()
expect(object("Earthworm").walkStage, 1)
approach("Earthworm")
tap("Earthworm")
wait_until(function()
  watch()
  return object("Glimkin").animation == "bark"
end, 30)
expect(down_the_shaft, true)
shot("barking_in_the_burrow")
wait_until(function() return object("Earthworm").animation == "move_1" end, 10)
wait(4)
shot("second_crawl")
idle()
wait_until(function() return object("Earthworm").tappable and object("Earthworm").state == "Idle" end, 30)
expect(object("Earthworm").walkStage, 2)
