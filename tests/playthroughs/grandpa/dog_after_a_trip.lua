-- Back from a trip, the dog has dropped the head at his mouth. As he wakes and screams it catches the head and flies
-- clear of him, high and in view, so that his first move does not find it waiting at his mouth; so too when the game
-- is continued from that checkpoint.
local function clear_of_him_when_he_moves()
  wait_until(function() return object("Grandpa2").state == "Attack1" end, 30)
  local dog, mouth = object("Glimkin"), object("Grandpa2/Helpers/MouthHelper")
  local barrier = object("MouthSuckingBarrierHelper")
  expect(dog.on_screen, true)
  expect(dog.y > barrier.y + 2, true)
  expect(math.sqrt((dog.x - mouth.x) ^ 2 + (dog.y - mouth.y) ^ 2) > 8, true)
  expect(game_over(), false)
end

launch(function()
  route("5_05B_PossessedGrandpa", "retrunFromInside1")
  clear_of_him_when_he_moves()
end)

launch(function()
  start("5_05B_PossessedGrandpa")
  clear_of_him_when_he_moves()
end)
