-- Steps that the strawberry memory's route and its other scripts share.
local strawberries = {}

local function grandpa() return object("Glimkin") end

-- He nods off on a long walk, and a laugh of the child's can stop him too; either way the walk does not go on. So the
-- player wakes him, if he sleeps, and gives the order again, until he is there and `arrived` tells so.
--
-- The child's laugh can also come in the middle of an order: he laughs along, which locks the input and shuts the bar
-- under the finger. The player lets go and gives the order again.
local function try(give)
  local done, failure = pcall(give)
  if done then return end
  release()
  if not locked() then error(failure, 0) end
end

function strawberries.order(give, arrived)
  for _ = 1, 12 do
    try(give)
    wait(0.5)
    wait_until(function()
      if arrived() or in_effort() then return true end
      return not locked() and grandpa().animation ~= "walk"
    end, 40)
    if arrived() then return end
    if in_effort() then struggle() end
    idle()
    if arrived() then return end
  end
  error("he never got there")
end

local function doing(animation)
  return function() return grandpa().animation == animation end
end

-- Walks him to an item, until he plays `animation` there.
function strawberries.go_to(name, animation)
  strawberries.order(function() go_to(name) end, doing(animation))
end

-- Brings the carried thing to an item, until he plays `animation` there.
function strawberries.bring(entry, target, animation)
  strawberries.order(function() bring(entry, target) end, doing(animation))
end

-- A walk from one end of the glasshouse to the other, far enough for him to nod off on.
function strawberries.walk_far(x)
  idle()
  walk_to(x, -5)
end

return strawberries
