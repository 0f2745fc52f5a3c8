-- Coming back to the unplugged television, a second tap while he reaches for it finds input locked and starts
-- nothing: the lock of the first is not given back by the fade-in that ends the restore.
launch(function() route("0_00C_PrologueIntro", "UnplugTVAction") end)
launch(function()
  start("0_00C_PrologueIntro")
  wait_until(function() return now() >= 1.45 end)
  tap("TV_Set")
  wait_until(function() return now() >= 2.5 end)
  assert(locked(), "he is on his way to the television")
  tap("TV_Set")
  until_in("Subroom_TV")
  idle()
end)
