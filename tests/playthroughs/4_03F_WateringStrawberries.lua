-- The grandfather's summer: he spits at the glowing bug, which startles the moth-dog off its pot; the pot shakes the can
-- down onto the child; he fills the can at the faucet and waters the withered strawberry, and the memory floats off in
-- a bubble. He nods off on long walks, so every order is given again until he gets there.
local strawberries = require("lib.strawberries")

start("4_03F_WateringStrawberries")

leg("StartScene", function()
  idle()
  expect_hint("image_4_03F_hint02_spit_bug")
  shot("the_glasshouse")
end)

-- The spit sends the bug out through the open pane; two seconds later the dog takes off from the right pot, and the
-- pot's shaking brings the can down on the child's head.
leg("WaterCanFall", function()
  strawberries.go_to("LightBug", "spit_lightbug")
  until_playing("LightBug", "fly_loop")
  shot("the_spit")
  until_playing("Devirez", "trans_fly")
  wait(4)
  shot("the_moth_dog_flies")
  until_playing("WateringCan", "fall")
  until_playing("Subroom_Main/NPCs/Glimkin", "play_hurt")
  shot("the_can_falls")
  wait_until(function() return checkpoints()[1] == "WaterCanFall" end, 20)
end)

-- The can from the soil, water from the faucet, and the strawberry comes back to life.
leg("exit", function()
  expect_hint("image_4_03F_hint03_pickup_watering_can")
  strawberries.go_to("WateringCan", "watering_can_take")
  idle()
  expect(contains(carried(), "WateringCan"), true)
  expect_hint("image_4_03F_hint04_pickup_fill_can")
  strawberries.bring("WateringCan", "Faucet", "watering_can_use_faucet")
  wait(1.5)
  shot("filling_the_can")
  idle()
  expect_hint("image_4_03F_hint05_water_strawberry")
  strawberries.bring("WateringCan", "Strawberry", "watering_can_use_full")
  until_playing("Strawberry", "revive")
  wait(2)
  shot("the_strawberry_revives")
  until_playing("Glimkin", "happy")
  shot("happy")
  until_in("Subroom_Bubble")
  wait(4)
  shot("the_memory_in_a_bubble")
  exit_to("4_04B_Skullberry")
end)
