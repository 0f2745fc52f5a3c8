-- Both acids kill. The bout of sick that leaves the head over the lake drops it in: two seconds and it dies there,
-- inside, and no bout starts over its death. Played again from the circle on the hub, the sausage is back in the ear;
-- this time the head rides its sick on past the pill, over the pond, whose fumes reach higher than it floats: a second
-- there kills it.
local grandpa = require("lib.grandpa")

local function head() return object("Glimkin") end
local function head_plays() return object("GlimkinRollInside_A_5_05B/Mesh/skel_3_01_glimkin_head").animation end

-- Rides the sick towards x, a tap at the edge of the view at a time.
local function ride_to(x)
  while head().moveTypeEnum == "Vomit" and not game_over() and math.abs(head().x - x) > 0.3 do
    local shown = view()
    tap(math.max(shown.min.x + 1, math.min(shown.max.x - 1, x)), head().y)
    wait(0.5)
  end
end

start("5_05B_PossessedGrandpa")
grandpa.first_time_inside()

-- Into the lake.
grandpa.take_the_sausage()
wait_until(function() return head().moveTypeEnum == "Vomit" end, 10)
local lake = object("AcidLake/Helpers/LakeTopHelper")
ride_to(lake.x)
wait_until(function() return head().moveTypeEnum == "Roll" end, 10)
wait_until(function() return head_plays() == "acid_hurt" end, 5)
shot("burning_in_the_lake")
wait_until(game_over, 5)
expect(subroom(), "Subroom_A_Inside")
wait_until(function() return head_plays() == "death_acid_loop" end, 5)
-- The bouts are over with him: he lies in the acid and vomits no more.
wait(8)
expect(head().moveTypeEnum, "Roll")
expect(head_plays(), "death_acid_loop")
shot("dead_in_the_lake")
tap_anywhere()
until_in("Subroom_A_Inside", 30)
expect(checkpoints()[1], "GlimkinAlwaysSave_InsideHub")

-- Over the pond.
idle(60)
grandpa.take_the_sausage()
wait_until(function() return head().moveTypeEnum == "Vomit" end, 10)
local pond = object("AcidLake/Helpers/PondTopHelper")
ride_to(pond.x)
wait_until(game_over, 10)
expect(head_plays() == "death_acid" or head_plays() == "death_acid_loop", true)
shot("dead_over_the_pond")
