-- options: --size 1024x768
local earthworm = require("lib.earthworm")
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

-- The blobfish on the silt holds a sea mine in its mouth, and wants a snail for it; not a raw one. He gives the snail to
-- the eelpout, which roasts it in a shock, and brings it to the blobfish: it eats, and lets the mine go.
leg("GaveMine", function()
  idle()
  bring("Mullusk", "Eelpout")
  until_playing("RoastedMullusk", "death_loop")
  idle()
  shot("the_snail_roasted")
  visit("RoastedMullusk")
  expect(carried(), {"RoastedMullusk"})
  bring("RoastedMullusk", "Blobfish")
  until_playing("Blobfish", "eat_loop")
  shot("the_blobfish_eats")
  wait_until(function() return contains(checkpoints(), "GaveMine") end, 40)
  idle()
  expect(object("Mine").state, "Floating1")
  shot("the_mine_afloat")
end)

-- He butts the mine on from mark to mark across the cistern, up to the earthworm. Then he strikes the barrels above it:
-- a barrel drops into its mouth, and drunk, it lolls and sings with its eye socket gaping. The last kick sends the mine
-- into the socket, and it sticks there.
leg("MineInEarthwormEye", function()
  earthworm.kick_the_mine_to_the_earthworm()
  shot("the_mine_by_the_earthworm")
  go_to("Barrels")
  until_playing("Earthworm", "drink")
  shot("it_drinks")
  until_playing("Earthworm", "drunken_sing")
  idle()
  shot("it_is_drunk")
  go_to("Mine")
  wait_until(function() return contains(checkpoints(), "MineInEarthwormEye") end, 30)
  idle()
  shot("the_mine_in_its_eye")
end)

-- An old remote lies half sunk in the silt, its lamp blinking. Near, his fin hovers over its button; he presses it, and
-- the mine goes off in the earthworm's eye: blasts burst along it, it bursts, and slumps dead, and every larva it held
-- comes out of it alive.
leg("KilledEearthworm", function()
  idle()
  go_to("Pilot")
  until_in("Subroom_Pilot")
  idle()
  shot("the_remote_near")
  tap("Remote")
  until_in("Subroom_Main")
  until_playing("Earthworm", "hurt")
  wait(1.5)
  shot("it_bursts")
  until_playing("Earthworm", "dead_loop")
  shot("it_is_dead")
  wait_until(function() return contains(checkpoints(), "KilledEearthworm") end, 40)
  expect(contains(achievements(), "ACHIEVEMENT_2_EARTHWORM"), true)
end)

-- He swims out through the old pipe high in the left wall, away from the larvae.
leg("exit", function()
  idle()
  go_to("Exit")
  exit_to("4_00C_GlasshouseIntro")
end)
