-- The last puzzle in another order: the faucet and the can before the barrel, the trampoline torn before the net, so
-- that the barrel drops straight through to the soil, and the faucet and the can used on the lying barrel in the main
-- room, where he looks in and it goes on in the barrel. Each checkpoint on the way is played again.
local skullberry = require("lib.skullberry")

local function saved(name) return contains(checkpoints(), name) end

launch(function()
  start("4_04B_Skullberry")
  skullberry.into_the_spiders_body()
  skullberry.wake_the_plant()
  skullberry.take_the_faucet()
  expect(carried(), {"Faucet"})
end)

-- Played again after the take, the faucet is with him and nowhere else: not back in its pipe, nor on the soil.
launch(function()
  start("4_04B_Skullberry")
  idle()
  expect(checkpoints()[1], "FaucetTaken")
  expect(carried(), {"Faucet"})
  expect(object("Faucet").state, "Taken")
  expect(object("Faucet").tappable, false)
  expect(object("Glimkin").animation ~= "tap_take", true)
  skullberry.take_the_can()
  expect(carried(), {"Faucet", "WateringCan"})

  -- A ball at the trampoline while the barrel still hangs tears only the trampoline.
  local x, y = skullberry.trampoline()
  skullberry.shoot_at(x, y, function() return object("Barrel").trampolineDamaged end)
  wait(1)
  expect(object("Barrel").state, "HangOnTheNet")
  shot("the_trampoline_torn")
  local stopped = false
  x, y = skullberry.barrel_sack()
  skullberry.shoot_at(x, y, function()
    stopped = stopped or object("Barrel").onTrampoline
    return object("Barrel").state == "BarrelOnTheGround"
  end)
  wait(0.8)
  shot("straight_through_to_the_soil")
  wait_until(function() return saved("BarrelOnGround") end, 10)
  expect(stopped, false)
  idle()

  -- The empty can on the lying barrel: he looks in and tips it over the water, and that is all.
  skullberry.walk_quietly_to(object("Barrel").x + 2.5)
  skullberry.between_shots(function()
    use("WateringCan", "Barrel")
    until_in("Subroom_A_Barrel")
    idle()
  end)
  expect(carried(), {"Faucet", "WateringCan"})
  expect(object("Subroom_A_Barrel/Items/Barrel").filledCan, false)
  expect(saved("FillWateringCan"), false)
  shot("the_empty_can_tipped")
  leave_close_up()

  -- The faucet on the lying barrel: he looks in, and fits it there.
  skullberry.between_shots(function()
    use("Faucet", "Barrel")
    until_in("Subroom_A_Barrel")
    idle()
  end)
  expect(object("Subroom_A_Barrel/Items/Barrel").state, "BarrelWithFaucet")
  expect(carried(), {"WateringCan"})
  use("WateringCan", "Barrel")
  wait_until(function() return saved("FillWateringCan") end, 20)
  idle()
end)

-- Played again after the filling: the full can is with him and the faucet still in the barrel; the can kills the
-- skullberry.
launch(function()
  start("4_04B_Skullberry")
  idle()
  expect(checkpoints()[1], "FillWateringCan")
  expect(carried(), {"WateringCan"})
  expect(object("Subroom_A_Barrel/Items/Barrel").filledCan, true)
  expect(object("Subroom_A_Barrel/Items/Barrel").state, "BarrelWithFaucet")
  skullberry.water_the_skullberry()
  exit_to("5_00C_AtticIntro")
end)
