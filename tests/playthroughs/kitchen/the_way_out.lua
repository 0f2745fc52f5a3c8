-- After the meal nothing in sight says where to go, and the ache grows with every step: the last dream shows the
-- door. He follows it from the bones, and the ache lets him reach it.
local kitchen = require("lib.kitchen")

route("1_05B_HeadlessChicken", "BakedCake")
kitchen.eat_the_chicken()

open_bar()
tap("HintButton")
wait_until(dreaming, 2)
wait(3)
shot("the_way_out")
tap(object("Glimkin").x, -4.6)
wait_until(function() return not dreaming() end, 5)
idle()
kitchen.come_near("Door")
wait_until(function()
  if object("Glimkin").animation == "door_reach" then return true end
  if not locked() then tap("Door") end
end)
assert(object("FartingManager").fartLevel < 8, "the ache reached its end on the way")
exit_to("2_04_DeverurPuzzle")
