-- Once the grandfather is saved the eelpout is glad, and it blushes while the boy stands on its side of the bowl:
-- walking back and forth past it puts the blush on and off, once a crossing, and each time it is glad afresh.
local epilogue = require("lib.epilogue")

-- Walks him to `x` on the floor before the table, and counts how often the eelpout's blush changed on the way.
local function walk_counting(x)
  local changes, last = 0, object("Eelpout").loveOn
  tap(x, -5.6)
  wait_until(function()
    local now = object("Eelpout").loveOn
    if now ~= last then
      changes, last = changes + 1, now
    end
    return math.abs(object("Glimkin").x - x) < 0.2
  end, 20)
  idle()
  return changes
end

start("6_01_Epilog")
epilogue.save_grandpa()

-- He steps back to the grandfather's side, which is the eelpout's.
local love = object("LoveHelper").x
expect(object("Glimkin").x > love, true)
expect(object("Eelpout").happyInProgress, true)
expect(object("Eelpout").loveOn, true)
shot("the_eelpout_blushes")

for _, x in ipairs({love - 2, love + 1.5, love - 1.5, love + 2}) do
  expect(walk_counting(x), 1)
  expect(object("Eelpout").loveOn, x > love)
  expect(object("Eelpout").animation, "happy")
end
walk_counting(love - 2)
shot("the_eelpout_is_glad")
-- Walking about on one side changes nothing.
expect(walk_counting(love - 4), 0)

-- A tap on either only walks him up to it: to the dog, and to the eelpout's side of its bowl, where it blushes.
for _, name in ipairs({"Devirez", "Eelpout"}) do
  tap(name)
  idle()
  expect(math.abs(object("Glimkin").x - object(name .. "/Helpers/StandHelper").x) < 0.3, true)
end
expect(object("Eelpout").loveOn, true)
expect(object("Devirez").animation, "sit_relief_loop")
shot("up_at_the_bowl")
