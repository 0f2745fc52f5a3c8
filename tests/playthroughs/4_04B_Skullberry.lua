-- options: --size 1024x768
local skullberry = require("lib.skullberry")

start("4_04B_Skullberry")

-- The drain pipe high on the right knocks, shudders and lets his glowing head go; it drops into the hanging pot at the
-- end of the ledge. Across the panes the moth-dog hangs tangled in a web; it sees him and barks twice.
leg("AfterStartSequence", function()
  until_in("Subroom_Main")
  expect(locked(), true)
  until_playing("skel_4_04B_pipe", "comes")
  wait(3)
  shot("the_pipe_lets_go")
  until_playing("Devirez", "tangled_bark", 20)
  shot("the_moth_dog_barks")
  skullberry.checkpoint("AfterStartSequence", 30)
  idle()
  expect(object("Glimkin").visible, true)
end)

-- Below the ledge a spider walks the soil, and would eat his head there. He rolls to the ledge's edge and keeps still
-- until the spider stops right under it, then drops onto it: it dies, and his head crawls into its body.
leg("SpiderKilledByGlimkin", function()
  skullberry.roll_to_the_edge()
  shot("on_the_ledge")
  skullberry.drop_onto_the_spider()
  shot("in_the_spider_body")
  expect(skullberry.in_the_spider_body(), true)
  expect(object("Spider").tappable, false)
end)

-- He wakes the skullberry on the soil, and climbs the panes until his head is beyond the barrel's sack on the line from
-- its mouth: the ball tears the sack and the barrel drops onto the trampoline. Beyond the trampoline, the next ball
-- tears that, and the barrel falls through onto the soil.
leg("BarrelOnGround", function()
  if not object("Skullberry").isActive then
    idle()
    skullberry.go(object("Skullberry").x + 10, -12.3)
    skullberry.wake_the_plant()
  end
  skullberry.bring_the_barrel_down()
end)

-- Beyond the bathtub on its threads, a ball turns straight down onto the cocoon under it, which melts off the watering
-- can. Down on the soil he waits for the next ball to go by, and takes the can.
leg("WateringCanTaken", function() skullberry.take_the_can() end)

-- At the pipe he knocks the faucet out with a foreleg, and picks it up from the soil.
leg("FaucetTaken", function() skullberry.take_the_faucet() end)

-- He looks into the fallen barrel: he screws the faucet into its side and fills the can from it.
leg("FillWateringCan", function() skullberry.fill_the_can() end)

-- The full can poured over the skullberry kills it.
leg("exit", function()
  skullberry.water_the_skullberry()
  exit_to("5_00C_AtticIntro")
end)
