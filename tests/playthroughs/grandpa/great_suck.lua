-- His second attack: great sucks. A dog that hovers high and lets itself be drawn in is bitten once it is near his
-- mouth and below the line. Played again from his wake-up, a dog that keeps flying away from the first suck and then
-- darts across before his mouth, high above the line, as the suck ends, gets away: the suck held the input while it had
-- the dog near, and gives it back when it is over, so that the dog lives through the rest of the attack; it used to stay
-- deaf for the rest of the level.
local grandpa = require("lib.grandpa")

launch(function()
  start("5_05B_PossessedGrandpa")
  route("5_05B_PossessedGrandpa", "retrunFromInside2")
  grandpa.hover_high()
  wait_until(function() return object("Grandpa2").greatSuckInProgress2 end, 40)
  wait(0.5)
  shot("his_great_suck")
  wait_until(game_over, 20)
  until_playing("Grandpa2", "evil_mouth_kill_loop", 5)
end)

launch(function()
  start("5_05B_PossessedGrandpa")
  expect(checkpoints()[1], "retrunFromInside2")
  grandpa.slip_past_his_mouth()
  wait_until(function() return locked() end, 3)
  wait_until(function() return not object("Grandpa2").greatSuckInProgress end, 20)
  wait(0.2)
  expect(game_over(), false)
  expect(locked(), false)
  grandpa.survive_the_attack()
  expect(object("Grandpa2").state, "Sleep")
end)
