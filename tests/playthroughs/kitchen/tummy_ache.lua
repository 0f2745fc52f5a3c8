-- He eats the chicken and then walks up and down, until that is the end of him.
local kitchen = require("lib.kitchen")

route("1_05B_HeadlessChicken", "BakedCake")
kitchen.eat_the_chicken()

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
