-- The tongue fight on a touch screen, opened by the developer's key T: where no pointer hovers, the finger that comes
-- down on his face both shows the effort cursor and presses.
local grandpa = require("lib.grandpa")

use_finger(true)
start("5_05B_PossessedGrandpa")
idle(60)
key("T")
grandpa.fight_the_evil()
wait_until(function() return subroom() == "Subroom_Main" end, 15)
