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
