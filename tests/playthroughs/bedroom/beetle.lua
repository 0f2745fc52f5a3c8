-- What turns the beetle back, and a checkpoint that is taken while it sticks in the gum.
local bedroom = require "lib.bedroom"

-- Lures it out, and gives the index of the farthest waypoint that it makes for before it is home again.
local function outing()
  local farthest = 0
  tap("Candy")
  wait_until(function()
    farthest = math.max(farthest, object("Beetle").endIdx)
    return object("Hole").tappable
  end, 30)
  return farthest
end

launch(function()
  start("1_01_GlimRoom2")
  visit("Drawer")
  wait_until(function() return contains(object("Managers").ids, "source_1_01_dream_hints_candy") end, 30)
  wait(1.5)
  shot("wants_candy")

  expect(outing(), 2)
  bedroom.tap_each {"Matches"}
  expect(outing(), 5)
  bedroom.tap_each {"Scissors"}
  expect(outing(), 8)

  -- The menu leaves the drawer where it is.
  local before = view().min.y
  open_menu()
  close_menu()
  expect(view().min.y, before)

  bedroom.tap_each {"MeasureTape", "Hole"}
  leave_close_up()
  until_playing("Beetle", "stuck")
  visit("Broom")
  expect(checkpoints(), {"CollectBroom"})
end)

launch(function()
  start("1_01_GlimRoom2")
  visit("Drawer")
  shot("restored")
  expect(object("Beetle").tappable, false)
  tap("Candy")
  until_playing("Beetle", "stuck", 15)
  visit("Beetle")
  expect(carried(), {"Broom", "Beetle"})
  expect(object("Drawer").tappable, false)
end)
