-- The spat-at bug flies out of the glasshouse through the open pane and is gone: it does not come to rest half cut off
-- at the top of the picture, wherever he stands to watch it, and it is still gone after the checkpoint is restored.
local strawberries = require("lib.strawberries")

launch(function()
  start("4_03F_WateringStrawberries")
  idle()
  -- He may nod off or stop to laugh on his way to the bug, so he is sent again until the bug takes off.
  local start_y = object("LightBug").y
  local function flown() return object("LightBug").animation == "fly_loop" or object("LightBug").y > start_y + 0.5 end
  for _ = 1, 10 do
    idle()
    if flown() then break end
    approach("LightBug")
    tap("LightBug")
    wait_until(function() return flown() or in_effort() or (not locked() and object("Glimkin").animation ~= "walk") end, 40)
    if in_effort() then struggle() end
    if flown() then break end
  end
  expect(flown(), true)
  until_playing("LightBug", "idle")
  expect(object("LightBug").on_screen, false)
  for _, x in ipairs({-11, 0, 11}) do
    strawberries.order(function() walk_to(x, -5) end, function() return math.abs(object("Glimkin").x - x) < 1 end)
    expect(object("LightBug").on_screen, false)
  end
  wait_until(function() return checkpoints()[1] == "WaterCanFall" end, 30)
end)

launch(function()
  start("4_03F_WateringStrawberries")
  idle()
  expect(checkpoints()[1], "WaterCanFall")
  expect(object("LightBug").on_screen, false)
end)
