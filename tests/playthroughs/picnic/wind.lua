-- The branch gives under the bird, and a dandelion swings only when he walks through it.
route("1_04F_Picnic", "AfterStartSequence")

local function perch_height()
  wait(5)
  return object("helper_branch_2_flappy").y
end
local with_bird_on_nest = perch_height()
walk_to(4.6, -6)
assert(perch_height() < with_bird_on_nest - 0.3, "the branch does not bend")

local function swing_on_the_way(y)
  walk_to(1, y)
  idle()
  tap(1, y)
  wait(6)
  local head, widest = "Dandelion5/Mesh/dandelion/bone3", 0
  tap(-2.6, y)
  for _ = 1, 120 do
    wait(0)
    widest = math.max(widest, math.abs(object(head).x - object("Dandelion5").x))
  end
  return widest
end
assert(swing_on_the_way(-5.6) < 0.1, "it swings although he is far off")
assert(swing_on_the_way(-7.1) > 0.3, "it does not swing")
