-- The first trip inside: the tour, the teeth of the first attack level and the circle past them; then the game is
-- played again from there, inside, without the tour, the torches burning and the teeth biting.
local grandpa = require("lib.grandpa")

launch(function()
  start("5_05B_PossessedGrandpa")
  grandpa.first_time_inside()
  for _, torch in ipairs({"Torch5", "Torch4", "Torch3", "Torch8", "Torch8a"}) do expect(object(torch).torchEnabled, true) end
  for _, torch in ipairs({"Torch1", "Torch2", "Torch6", "Torch7", "Torch0"}) do expect(object(torch).torchEnabled, false) end
  wait_until(function() return checkpoints()[1] == "GlimkinAlwaysSave_InsideTeeth" end, 10)
  shot("past_the_teeth")
end)

launch(function()
  start("5_05B_PossessedGrandpa")
  until_in("Subroom_A_Inside", 30)
  idle()
  local head, circle = object("Glimkin"), object("CheckpointTeeth")
  expect(math.abs(head.x - circle.x) < 1 and math.abs(head.y - circle.y) < 1, true)
  expect(object("Subroom_A_Inside").firstTimeInsideShowHeart, false)
  for _, torch in ipairs({"Torch5", "Torch4", "Torch3", "Torch8", "Torch8a"}) do expect(object(torch).torchEnabled, true) end
  wait_until(function()
    for _, playing in ipairs(object("Teeth").tracks) do if playing ~= "" then return true end end
    return false
  end, 8)
  shot("inside_again")
end)
