-- Back from his first trip inside him, the checkpoint is written as the grandfather wakes. Played again from it, he
-- wakes once more at his place, screams with the fight's own music up, and decides again from the level that was
-- stored: his first attack, which the dog survives, and then he sleeps and his valve comes on.
local grandpa = require("lib.grandpa")

launch(function()
  route("5_05B_PossessedGrandpa", "retrunFromInside1")
end)

launch(function()
  start("5_05B_PossessedGrandpa")
  wait_until(function() return object("Grandpa2").animation == "evil_scream" end, 20)
  expect(checkpoints()[1], "retrunFromInside1")
  expect(object("Glimkin").x, object("GlimkinDevirez_5_05B").x)
  expect(object("GlimkinWalking_5_05B").withoutHead, true)
  shot("he_wakes_again")
  wait_until(function() return object("Grandpa2").state == "Attack1" end, 20)
  expect(object("Grandpa2").attackLevel, 2)
  grandpa.survive_the_attack()
  expect(object("Grandpa2").state, "Sleep")
  grandpa.open_his_mouth()
  shot("asleep_with_his_jaw_open")
end)
