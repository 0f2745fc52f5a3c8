start("3_04B_Earthworm")

-- He swims up to the middle of the cistern and laughs at the larvae there; the water quakes, and the earthworm comes
-- up out of the silt, laughs back and belches at him.
leg("AfterStartSequence", function()
  until_in("Subroom_Main")
  expect(locked(), true)
  wait(3)
  shot("the_earthworm_asleep")
  wait(10)
  shot("he_swims_in")
  until_playing("Earthworm", "comes")
  wait(2)
  shot("it_comes")
  wait_until(function() return contains(checkpoints(), "AfterStartSequence") end, 40)
  idle()
  expect(object("Earthworm").visible, true)
  until_playing("Earthworm", "laugh")
  shot("it_laughs")
end)

-- Low in the corner a bath plug stops a hole. He takes its chain in his mouth and pulls until it pops, and out of the
-- hole behind it comes the eelpout of the sewer.
leg("EelpoutComesOut", function()
  idle()
  go_to("Plug")
  wait_until(in_effort, 10)
  shot("pulls_the_plug")
  struggle()
  until_playing("Eelpout", "comes")
  shot("the_eelpout_comes")
  wait_until(function() return contains(checkpoints(), "EelpoutComesOut") end, 30)
  idle()
  expect(object("Eelpout").visible, true)
end)

-- A shy snail crawls to and fro on the ledge high on the left, and draws into its shell when he comes near. He takes it
-- in his mouth all the same.
leg("TakeSnail", function()
  go_to("Mullusk")
  until_playing("Glimkin", "snail_take")
  shot("he_takes_the_snail")
  wait_until(function() return contains(checkpoints(), "TakeSnail") end, 30)
  idle()
  expect(carried(), {"Mullusk"})
end)
