-- A player who takes the full can from the bar while he is still on his way along the soil, and lets go of it over
-- the skullberry only once he has stopped, waters the plant: the can stays on the finger when he arrives.
local skullberry = require("lib.skullberry")

route("4_04B_Skullberry", "FillWateringCan")
idle()
skullberry.walk_quietly_to(object("Skullberry").x + 12)
skullberry.between_shots(function()
  tap(object("Skullberry").x + 7, -12.3)
  wait(0.2)
  expect(object("Glimkin").animation, "walk")
  pick("WateringCan")
  -- On the way down from the bar the hand rests above him, over the panes, until he stands.
  local body = object("Glimkin")
  drag_to(body.x, -6)
  wait_until(function()
    drag_to(object("Glimkin").x, -6)
    return object("Glimkin").animation ~= "walk"
  end, 10)
  wait(0.3)
  expect(pinned(), "WateringCan")
  drag_to("Skullberry")
  release()
end)
until_playing("Skullberry", "death_start", 20)
exit_to("5_00C_AtticIntro")
