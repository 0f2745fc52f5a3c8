-- Played again after the filling, he stands on the soil at the barrel with the plant off his screen. A player just back
-- looks about first: no ball comes at him from off the screen, where he could not see it coming. Once he walks along
-- the soil until the plant shows, it winds up where he sees it, and a slow hand's step 0.7 s after its lurch takes him
-- out of the ball's way.
local skullberry = require("lib.skullberry")

launch(function() route("4_04B_Skullberry", "FillWateringCan") end)

launch(function()
  start("4_04B_Skullberry")
  idle()
  expect(checkpoints()[1], "FillWateringCan")
  expect(object("TransformHelper").on_screen, false)
  shot("back_at_the_barrel")
  wait(25)
  expect(game_over(), false)
  expect(object("Vomit").state, "Hidden")

  skullberry.go(object("TransformHelper").x + 8, -12.3)
  expect(object("TransformHelper").on_screen, true)
  wait_until(skullberry.retching, 20)
  wait(0.7)
  tap(object("Glimkin").x, object("Glimkin").y > -13 and -15.2 or -11)
  skullberry.until_the_ball_is_gone()
  wait(1)
  expect(game_over(), false)
  skullberry.water_the_skullberry()
  exit_to("5_00C_AtticIntro")
end)
