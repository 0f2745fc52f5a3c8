-- The dog drinks at either end of the pond, whether the tap is at its edge or deep in the water, then pees on the first
-- tree; a pee empties it until the next drink.
route("3_03F_Fishing", "AfterStartScene")

local function drinks()
  return object("WaterDrink").drinkCount
end

idle()
expect(drinks(), 1)
tap(-11, 0.5)
wait_until(function() return object("Glimkin").animation == "drink" end, 20)
shot("drinking_left")
idle()
expect(math.abs(object("Glimkin").x - -12.5) < 0.3, true)
tap(-3, 2.3)
wait_until(function() return object("Glimkin").animation == "drink" end, 20)
idle()
expect(math.abs(object("Glimkin").x - -2) < 0.3, true)
expect(drinks(), 3)

go_to("Tree1")
wait_until(function() return object("Glimkin").animation == "pee_loop" end, 20)
wait(1)
shot("peeing")
idle()
expect(drinks(), 0)
expect(object("Tree1").tappable, false)
tap(4.5, 8)  -- the crown, which is deaf now: he only flies there
for _ = 1, 30 do
  wait(0.1)
  expect(object("Glimkin").animation ~= "pee_start", true)
end
idle()

visit("WaterDrink")
expect(drinks(), 1)
expect(object("Tree1").tappable, true)
