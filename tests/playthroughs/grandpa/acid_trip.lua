-- The acid trip on the first visit inside. The close-up's way back leaves the head where it lay. A hint asked for in the ear's close-up is dreamt by the head inside, beside
-- the ear. Once the sausage is out the ear stays shut through every bout: no second sausage, no second round of bouts.
-- The pill breaks, the lake and the pond dry up, the ear is plugged with wax, and the head is back in the boss room.
local grandpa = require("lib.grandpa")

local function head() return object("Glimkin") end

start("5_05B_PossessedGrandpa")
grandpa.first_time_inside()

grandpa.look_into_the_ear()
local x = head().x
back()
until_in("Subroom_A_Inside", 5)
idle()
expect(math.abs(head().x - x) < 0.3, true)
tap("Ear")
until_in("Subroom_E_Ear", 10)
idle()
x = head().x
open_bar()
tap("HintButton")
wait_until(dreaming, 5)
until_in("Subroom_A_Inside", 5)
expect(math.abs(head().x - x) < 0.3, true)
wait(3)
shot("dreaming_beside_the_ear")
tap_anywhere()
wait_until(function() return not dreaming() end, 5)

grandpa.take_the_sausage()
expect(object("Ear").tappable, false)
wait_until(function() return head().moveTypeEnum == "Vomit" end, 10)
wait_until(function() return head().moveTypeEnum == "Roll" end, 10)
wait(0.5)
expect(object("Ear").tappable, false)
expect(object("Ear/Mesh/ucho_kielbaska").active, false)
grandpa.break_the_pill()
expect(object("AcidLake").state, "Empty")
idle(60)
expect(object("Blocker1_Earwax").state, "Enabled")
shot("back_from_the_acid")
