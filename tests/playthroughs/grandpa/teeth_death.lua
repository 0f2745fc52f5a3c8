-- The head that waits under the teeth is crushed flat by the first that comes down on it, and the game is over there,
-- inside; a tap plays it again from the last checkpoint, before the grandfather's mouth.
local grandpa = require("lib.grandpa")

start("5_05B_PossessedGrandpa")
grandpa.watch_the_decoy()
grandpa.the_dog_takes_the_head()
grandpa.open_his_mouth()
grandpa.go_inside()
grandpa.watch_the_tour()
local under = object("ToothCollider5")
local function head_plays() return object("GlimkinRollInside_A_5_05B/Mesh/skel_3_01_glimkin_head").animation end
local shown = view()
tap(math.max(under.x, shown.min.x + 1), object("Glimkin").y)
wait_until(function()
  if math.abs(object("Glimkin").x - under.x) < 3 and object("Glimkin").x > under.x then tap(under.x, object("Glimkin").y) end
  return head_plays() == "death_crash"
end, 25)
wait_until(game_over, 5)
expect(subroom(), "Subroom_A_Inside")
wait(2)
shot("crushed")
tap_anywhere()
until_in("Subroom_Main", 30)
expect(checkpoints()[1], "ReturnFromDecoy")
