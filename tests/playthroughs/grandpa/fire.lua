-- In his first attack the dog hovers high and stays: he walks under it, rears up and breathes his column of fire up at
-- it. It burns, falls to the boards as ash, and the game is over. Played again, he wakes anew from the checkpoint
-- written as he began to, and a dog that keeps high and flies out of each column lives through the attack.
local grandpa = require("lib.grandpa")

launch(function()
  start("5_05B_PossessedGrandpa")
  route("5_05B_PossessedGrandpa", "retrunFromInside1")
  grandpa.hover_high()
  until_playing("Grandpa2", "evil_attack", 40)
  wait(0.2)
  shot("his_fire")
  wait_until(game_over, 5)
  until_playing("Glimkin", "death_ash_loop", 5)
  wait(1)
  shot("burnt")
  expect(contains(achievements(), "ACHIEVEMENT_5_FIRST_BLOOD"), true)
end)

launch(function()
  start("5_05B_PossessedGrandpa")
  expect(checkpoints()[1], "retrunFromInside1")
  grandpa.survive_the_attack()
  expect(object("Grandpa2").state, "Sleep")
  grandpa.open_his_mouth()
end)
