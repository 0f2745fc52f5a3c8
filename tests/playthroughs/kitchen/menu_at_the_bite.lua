-- The menu is asked for in the very frame in which the chicken goes for him. The menu must still answer: the bite's
-- lock, taken behind it, holds only once the game is back.
local kitchen = require("lib.kitchen")

local function frame() return math.floor(now() * 60 + 0.5) end

local function chicken_comes()
  start("1_05B_HeadlessChicken")
  idle()
  kitchen.provoke()
  wait_until(function() return not locked() end)
  open_bar()
end

-- The same moves give the same game, so the first run finds the frame of the bite for the second.
launch(function()
  chicken_comes()
  wait_until(function() return kitchen.chicken().killGlimkinInProgress end)
  note("bite_frame", frame())
end)

launch(function()
  local bite = tonumber(noted("bite_frame"))
  chicken_comes()
  wait_until(function() return frame() >= bite - 1 end)
  expect(frame(), bite - 1)
  press("MenuButton")
  expect(kitchen.chicken().killGlimkinInProgress, true)
  release()
  wait_until(in_menu, 3)
  wait(3)
  expect(locked(), false)
  tap("button_back")
  wait_until(game_over, 10)
end)
