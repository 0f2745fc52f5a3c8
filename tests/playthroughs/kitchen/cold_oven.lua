-- Nothing bakes without fire, and nothing burns without gas.
local kitchen = require("lib.kitchen")

route("1_05B_HeadlessChicken", "MatchesTaken")
idle()

-- Used on the oven in the kitchen, an ingredient lands in the form.
kitchen.sneak_to("Oven", 16)
use("Flour", "Oven")
wait_until(function() return object("CakeForm").flourUsed end); idle()
use("Eggs", "CakeForm"); idle()
use("Bag", "CakeForm"); idle()
tap("TemperatureKnob")
use("Matches", "GasPipe"); wait(2)
expect(carried(), {"Matches"})

-- Leaving turns the gas off.
tap("GasSwitch"); idle(); wait(0.5); shot("gas")
leave_close_up()
expect(object("GasSwitch").state, "TurnOff")

kitchen.look_into("Oven", "Subroom_D_Oven", 12)
wait(2)
expect(subroom(), "Subroom_D_Oven")
tap("GasSwitch"); idle()
use("Matches", "GasPipe")
wait_until(function() return contains(checkpoints(), "BakedCake") end, 20)
