-- The moths flutter about the burning lamp while the dog looks into the first-aid box. Back in the room, they flutter
-- on: the return does not send them to sleep in the air.
local bunny = require("lib.bunny")

start("5_02_SnottyBunny")
bunny.wait_out_the_crash_landing()
bunny.light_the_lamp()
bunny.wake_the_moths()
idle()
tap("Medkit")
until_in("Subroom_Medkit")
idle()
back()
until_in("Subroom_Main")
idle()
wait(2)
for i = 1, 7 do expect(object("Moth" .. i).animation, "fly") end
expect(object("Moths").state, "LightGlimAttracted")
shot("still_at_the_lamp")
