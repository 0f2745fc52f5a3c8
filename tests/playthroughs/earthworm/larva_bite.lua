-- The larvae from the earthworm's eye wait where they first swam to; one that sees him near goes for him and bites.
-- He comes back at the opening's checkpoint, and the earthworm sends out its first larvae again.
route("3_04B_Earthworm", "AfterStartSequence")
until_playing("Earthworm", "attack_larvae")
wait(4)
idle()
tap(-9, -1)
wait_until(game_over, 15)
expect(object("Glimkin").animation, "death_larva")
shot("bitten")
wait(2)
tap_anywhere()
wait_until(function() return not game_over() end, 20)
idle()
expect(level(), "3_04B_Earthworm")
expect(checkpoints()[1], "AfterStartSequence")
local function larvae_out()
  local out = 0
  for k = 0, 31 do
    local larva = object("Larva(Clone)" .. k)
    if larva and larva.visible then out = out + 1 end
  end
  return out
end
wait_until(function() return larvae_out() >= 6 end, 20)
shot("larvae_again")
