-- The eelpout's head turns after the boy in every load of the level: also after the grandfather's death has
-- restarted it in the same run, when the head of the load before is gone and the new one starts only after the fish.
local epilogue = require("lib.epilogue")

local HEAD = "Eelpout/Mesh/skel_6_01_eelpout/Bones-Root/root/head"

-- How the head is turned once he has stood a while at `x` before the table.
local function turn_with_him_at(x)
  walk_to(x, -5.6)
  idle()
  wait(4)
  return object(HEAD).turn
end

-- He gets down from his seat and leaves his grandfather to choke; it looks at him far to the left, and near.
local function look_and_leave_him()
  epilogue.watch_the_kiss()
  epilogue.sit_through_the_opening()
  tap(-6, -6)
  until_playing("Glimkin", "sit_get_down", 5)
  idle()
  return turn_with_him_at(-9), turn_with_him_at(-1)
end

start("6_01_Epilog")
local far, near = look_and_leave_him()
expect(near - far > 15, true)
wait_until(game_over, 80)
wait(1.5)
tap_anywhere()

local far_again, near_again = look_and_leave_him()
expect(math.abs(far_again - far) < 1, true)
expect(math.abs(near_again - near) < 1, true)
