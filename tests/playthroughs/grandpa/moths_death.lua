-- The moths: on the first trip the head rides the lungs up to the second shelf and rolls on under the swarm while it is
-- clean. They wake, fly at its light and, four seconds near it, kill it there inside the body. The restart brings it
-- back to the shelf's inner circle with the moths asleep again and the small intestine open to taps: no checkpoint
-- keeps it shut off, as the swarm's attack has it.
local grandpa = require("lib.grandpa")

local function head_plays() return object("GlimkinRollInside_A_5_05B/Mesh/skel_3_01_glimkin_head").animation end

launch(function()
  start("5_05B_PossessedGrandpa")
  grandpa.first_time_inside()
  grandpa.ride_the_lungs_to_the_shelves()
  grandpa.checkpoint("GlimkinAlwaysSave_InsideShelf2", 10)
  -- Clean, along the shelf and under them; not under the large intestine's hole, whose dung would hide him.
  expect(object("GlimkinRollInside_A_5_05B").dirtInProgress, false)
  local moths = object("Moths")
  grandpa.roll_to(object("Moths/Helpers/MothsAwareHelperRight").x - 2, 1)
  wait_until(function() return object("Moths").flyToKillGlimkinInProgress end, 10)
  expect(object("IntestineSmall/Collider").active, false)
  until_playing("GlimkinRollInside_A_5_05B/Mesh/skel_3_01_glimkin_head", "moth_hurt", 5)
  shot("the_moths_swarm_at_his_light")
  wait_until(game_over, 6)
  expect(subroom(), "Subroom_A_Inside")
  wait_until(function() return head_plays() == "death_moths_loop" end, 5)
  shot("killed_by_the_moths")
  expect(moths.x ~= object("Moths").x, true)
end)

launch(function()
  start("5_05B_PossessedGrandpa")
  idle()
  expect(checkpoints()[1], "GlimkinAlwaysSave_InsideShelf2")
  expect(subroom(), "Subroom_A_Inside")
  expect(game_over(), false)
  expect(object("Moths").flyToKillGlimkinInProgress, false)
  expect(object("Moths/Mesh/Moth1").animation, "sleep")
  expect(object("IntestineSmall").state, "Disconnected")
  -- Its taps are on again, though it is far off along the shelf, past the moths.
  expect(object("IntestineSmall/Collider").active, true)
  shot("back_on_the_shelf_the_moths_asleep")
end)
