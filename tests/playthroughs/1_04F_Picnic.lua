local picnic = require("lib.picnic")

local function expect_hint(name) expect(hint(), "image_1_04F_hint" .. name) end

start("1_04F_Picnic")

leg("AfterStartSequence", function()
  wait_until(function() return subroom() == "Subroom_Intro" end)
  wait(3); shot("intro"); wait(2.2); shot("blowing")
  wait_until(function() return subroom() == "Subroom_Main" end)
  wait(2.5); shot("treetop"); wait(7.2); shot("meadow")
end)

leg("BallInNest", function()
  idle(); expect_hint("01_take_ball")
  picnic.take("Ball"); expect_hint("02_throw_ball"); shot("blanket")
  picnic.throw(); wait(1.5); shot("bird_takes_ball")
end)

leg("EggInNest", function()
  idle(); expect_hint("03_take_stick"); shot("ball_in_nest")
  picnic.pull_stick(); expect_hint("04_take_egg")
  picnic.take("Egg"); expect_hint("05_use_stick")
  picnic.poke_bees(); expect_hint("06_use_egg"); shot("bees")
  wait(7)  -- a slow hand
  use("Egg", "Hollow"); wait(2.6); shot("egg_rolls")
  picnic.until_bird("on_nest"); idle()
  expect(object("Nest").nestState, "Egg"); expect(carried(), {})
end)

leg("BallInWell", function()
  idle(); expect_hint("07_throw_ball"); shot("brooding")
  picnic.take("Ball")
  picnic.throw(); wait(1.8); shot("into_the_well")
end)

leg("exit", function()
  idle(); expect_hint("08_take_basket")
  picnic.lower_basket(); expect_hint("11_basket_ball")
  picnic.fish_out_ball(); expect_hint("12_throw_ball")
  expect(carried(), {"Ball"}); expect(object("Well").tappable, false)

  picnic.throw(); wait(7); shot("he_flies")
  wait_until(function() return object("Devirez").animation == "steal_chicken_loop" end)
  wait(0.6); shot("theft"); wait(4); shot("laughter")
  wait_until(function() return subroom() == "Subroom_Bubble" end)
  wait(4); shot("sky")
  exit_to("1_05B_HeadlessChicken")
end)
