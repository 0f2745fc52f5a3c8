-- Back from the decoy, the grandfather screams, the boy is afraid and the dog takes his head: input stays locked from
-- the boss room's return until the dog flies off with it, so that no menu, dream or tap can come in between.
local grandpa = require("lib.grandpa")

start("5_05B_PossessedGrandpa")
grandpa.watch_the_opening()
grandpa.watch_the_decoy()
wait_until(function()
  if not locked() then error("input came back while the dog was taking the head", 0) end
  return object("GlimkinDevirez_5_05B").animation == "fly_loop_gk"
end, 20)
wait_until(function() return contains(checkpoints(), "ReturnFromDecoy") end, 5)
