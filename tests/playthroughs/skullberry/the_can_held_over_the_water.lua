-- With the faucet fitted, the can let go anywhere over the barrel's water fills, as the hint shows it, and not only
-- when it is let go over the faucet itself.
local skullberry = require("lib.skullberry")

route("4_04B_Skullberry", "FaucetTaken")
idle()
skullberry.between_shots(function() skullberry.visit("Barrel") end)
expect(subroom(), "Subroom_A_Barrel")
use("Faucet", "Barrel")
idle()
local barrel = object("Barrel")
pick("WateringCan")
drag_to(barrel.x + 0.5, barrel.y + 1.5)
release()
wait_until(function() return contains(checkpoints(), "FillWateringCan") end, 20)
idle()
expect(subroom(), "Subroom_Main")
