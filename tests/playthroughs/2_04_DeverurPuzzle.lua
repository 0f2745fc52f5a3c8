local toilet = require("lib.toilet")

start("2_04_DeverurPuzzle")

leg("AfterStartSceneSeqeuence", function()
  until_playing("Glimkin", "tummy_ache1")
  wait(0.4); shot("the_ache")
end)
