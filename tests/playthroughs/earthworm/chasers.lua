-- Two larvae nest high in the middle arch and come for him when he swims up to them. He dives away out of their half
-- of the cistern, and they give up and swim home to the nest, even one that has kept up with him all the way.
-- options: --seed 1
-- options: --seed 5
-- options: --seed 7
local labyrinth = require("lib.labyrinth")
route("3_04B_Earthworm", "AfterStartSequence")
idle()
local chasers = {"Larva_4_03B_Chase1", "Larva_4_03B_Chase2"}
local home = {}
for _, name in ipairs(chasers) do home[name] = {x = object(name).x, y = object(name).y} end
local function away(name, reach)
  local larva = object(name)
  return math.abs(larva.x - home[name].x) + math.abs(larva.y - home[name].y) > reach
end
labyrinth.swim_to(-17, 6, 20)
tap(-17, 9.5)
wait_until(function() return away(chasers[1], 1.5) or away(chasers[2], 1.5) end, 20)
shot("the_nest_wakes")
labyrinth.swim_to(-25, -4, 20)
wait_until(function() return not away(chasers[1], 1.5) and not away(chasers[2], 1.5) end, 20)
expect(game_over(), false)
