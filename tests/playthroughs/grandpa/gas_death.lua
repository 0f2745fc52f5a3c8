-- The small intestine's gas kills. With the acid lake dried on the first trip, the head rolls on the second from the
-- hub over the dry lake and pond into the cloud along the lower way: it holds its breath, and two seconds later it
-- chokes. The death stays inside the body, and the restart brings him back to the inner circle at the hub.
local grandpa = require("lib.grandpa")

launch(function()
  start("5_05B_PossessedGrandpa")
  grandpa.first_time_inside()
  grandpa.take_the_sausage()
  grandpa.break_the_pill()
  grandpa.checkpoint("retrunFromInside1")
  grandpa.survive_the_attack()
  grandpa.open_his_mouth()
  grandpa.go_inside()
  grandpa.pass_the_teeth()

  local left = object("IntestineSmall/Helpers/KillingAreaHelperLeft")
  local right = object("IntestineSmall/Helpers/KillingAreaHelperRight")
  grandpa.roll_to(right.x - 4, 1.5)
  until_playing("GlimkinRollInside_A_5_05B/Mesh/skel_3_01_glimkin_head", "hold_breath", 10)
  shot("holding_his_breath")
  wait_until(game_over, 4)
  expect(object("GlimkinRollInside_A_5_05B/Mesh/skel_3_01_glimkin_head").animation, "death_choke")
  expect(subroom(), "Subroom_A_Inside")
  wait(1.5)
  shot("choked")
  expect(object("GlimkinRollInside_A_5_05B").x > left.x, true)
end)

-- The restart: back at the hub's inner circle on this trip, the gas still to be shut off.
launch(function()
  grandpa.continue_at_the_hub()
  expect(object("IntestineSmall").state, "Disconnected")
  shot("back_at_the_hub")
end)
