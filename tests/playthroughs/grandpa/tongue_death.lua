-- The tongue fight, opened from the boss room by its developer's key T. A hint asked for there dreams nothing and
-- leaves him in the fight. A seed that comes into his open mouth kills him there, in the fight, and a tap starts the
-- fight afresh, back at its beginning; that second death, of a body that has played nothing since the restart, adds
-- no nameless death to the register.
start("5_05B_PossessedGrandpa")
idle(60)
key("T")
until_in("Subroom_C_Tongue", 10)
wait_until(function() return not locked() end, 10)
expect(contains(checkpoints(), "InsideTongueSubscene"), true)

open_bar()
tap("HintButton")
wait(3)
expect(dreaming(), false)
expect(subroom(), "Subroom_C_Tongue")
tap("GlimkinTongue")

-- He goes on lashing through the evil's warning, and the seed comes in.
local function die_with_the_mouth_open()
  local presses = 0
  repeat
    tap("GlimkinTongue")
    presses = presses + 1
  until object("GlimkinTongue").state == "Killed" or presses > 600
  expect(object("GlimkinTongue").state, "Killed")
  wait_until(game_over, 5)
  expect(subroom(), "Subroom_C_Tongue")
end

die_with_the_mouth_open()
shot("choked_on_a_seed")
local deaths = pref("serializedDeathsDictionary")
wait(2)
tap_anywhere()
wait_until(function() return subroom() == "Subroom_C_Tongue" and not game_over() and not locked() end, 30)
local fight = object("Subroom_C_Tongue")
expect(math.abs(fight.progress - 0.16) < 1e-6, true)
expect(fight.evilDefeated, false)
expect(object("GlimkinTongue").state, "Closed")

die_with_the_mouth_open()
expect(pref("serializedDeathsDictionary"), deaths)
