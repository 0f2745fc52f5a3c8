-- He eats the chicken and then walks up and down, until that is the end of him.
local kitchen = require("lib.kitchen")

route("1_05B_HeadlessChicken", "BakedCake")
idle()
kitchen.sneak_to("Oven", 3)
tap("Oven")
wait_until(function() return object("Oven").state == "Opened" end)
-- He runs off while the door is still opening: the chicken goes for the cake all the same.
kitchen.hide("TrashCan")
kitchen.until_chicken("Dead"); idle()
tap("Chicken")
wait_until(function() return kitchen.chicken().state == "Eaten" and subroom() == "Subroom_Main" end); idle()

local goal = 0
wait_until(function()
  local x = object("Glimkin").x
  goal = x > -2 and -20 or x < -12 and 6 or goal
  if not locked() then tap(x + (goal > x and 6 or -6), -4.6) end
  wait(0.3)
  return game_over()
end)
shot("the_end_of_him")
expect(object("FartingManager").fartLevel, 8)
assert(contains(achievements(), "ACHIEVEMENT_6_NICE_TO_POO"))
