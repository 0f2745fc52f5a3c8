-- He leaves for the title while hiding, and comes back to a kitchen where he can hide again.
local kitchen = require("lib.kitchen")

start("1_05B_HeadlessChicken")
idle()
kitchen.hide("TrashCan")
assert(kitchen.hidden())

key("Escape")
wait_until(in_menu, 2)
idle()
key("Escape")
wait_until(function() return level() == "Titlescreen" end, 20)
idle()
tap_anywhere()
wait_until(function() return level() == "1_05B_HeadlessChicken" and subroom() == "Subroom_Main" end, 20)
idle()
assert(not kitchen.hidden())

kitchen.hide("TrashCan")
assert(kitchen.hidden())
