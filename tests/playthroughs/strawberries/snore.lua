-- He nods off on a long walk: he stops and snores until the player's presses wake him, and then he stands where he
-- woke, for the walk does not go on. A short walk never sends him to sleep, and G does at once, standing still too.
start("4_03F_WateringStrawberries")
idle()

-- Across the whole glasshouse and back until he nods off on the way.
local snored = false
for _ = 1, 6 do
  local goal = object("Glimkin").x > 0 and -11 or 11
  tap(goal, -5.2)
  wait_until(function() return in_effort() or (not locked() and object("Glimkin").animation ~= "walk") end, 40)
  if in_effort() then
    snored = true
    break
  end
  idle()
end
expect(snored, true)
until_playing("Glimkin", "snore_loop_1")
shot("asleep_on_his_feet")
local x = object("Glimkin").x
struggle()
idle()
expect(math.abs(object("Glimkin").x - x) < 0.1, true)
expect(object("Glimkin").animation ~= "walk", true)

-- Steps of less than three never get far enough from both ends, here between the stool and the bench on the right.
walk_to(9, -4.6)
idle()
for step = 1, 8 do
  tap(step % 2 == 1 and 6.5 or 9, -4.6)
  wait(0.3)
  wait_until(function() return in_effort() or not locked() and object("Glimkin").animation ~= "walk" end, 20)
  expect(in_effort(), false)
  idle()
end

-- The developer's key.
key("G")
wait(0.2)
expect(in_effort(), true)
struggle()
idle()
expect(in_effort(), false)
