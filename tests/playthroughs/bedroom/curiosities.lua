-- All three bugs before the door, fed in a row; then the wardrobe, the bunny and the eyeball.
local bedroom = require "lib.bedroom"

start("1_01_GlimRoom2")
visit("Drawer")
bedroom.tap_each {"MeasureTape", "Scissors", "Matches", "Hole"}
until_playing("Beetle", "stuck")
visit("Beetle")
visit("Broom")
visit("UnderBed")
tap("Scolopendra")
until_playing("skel_1_01_B_glimkin", "reach")
leave_close_up()
expect(carried(), {"Beetle", "Broom"})
bring("Broom", "UnderBed")
until_in("Subroom_UnderBed")
bedroom.zap_fly()
visit("Fly")
bring("Fly", "Wardrobe")
until_playing("Glimkin", "better_not")

visit("Door")
expect(object("EyeBall").tappable, false)
for _, bug in ipairs {"Fly", "Beetle", "Scolopendra"} do bedroom.offer(bug) end

go_to("Wardrobe")
until_playing("Glimkin", "look_closet")
wait(2.2)
shot("in_the_wardrobe")
idle()
expect(object("Wardrobe").tappable, false)

go_to("Bunny")
until_playing("Glimkin", "bunny_hug")
wait(1.5)
shot("hug")
expect(object("Bunny").visible, false)
idle()
expect(object("Bunny").tappable, true)

expect(achievements(), {})
visit("EyeBall")
expect(achievements(), {"ACHIEVEMENT_9_TOVAN_R"})
expect(object("EyeBall").visible, false)
