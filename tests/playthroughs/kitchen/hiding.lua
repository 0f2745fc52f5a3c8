-- Every hiding place, the table and the cookbook.
local kitchen = require("lib.kitchen")
local function boy() return object("Glimkin") end

route("1_05B_HeadlessChicken", "FlourTaken")
idle()

kitchen.sneak_to("Cookbook", 14)
tap("Cookbook")
until_in("Subroom_A_Cookbook"); idle()
tap("Hamburger"); wait(1.2); shot("cookbook"); idle()
assert(not object("Hamburger").tappable)
leave_close_up()
expect(object("Table").state, "Table")

-- From the table he climbs down for anything that stands on the floor.
kitchen.come_near("Cookbook")
tap(2.5, -0.8); idle()
tap("Shelf")
until_in("Subroom_B_Shelf"); idle()
expect(object("Table").state, "Ground")
assert(boy().y < -4)
leave_close_up()

kitchen.sneak_to("PigHead", 6)
tap("PigHead")
wait_until(function() return object("PigHead").state == "Open" end)
wait(3); shot("pig")
kitchen.hide("PigHead"); wait(0.6); shot("in_the_pig")

-- The press that ends a hide also sends him there.
wait_until(function() return kitchen.is_clear(0, 4) end, 200)
tap(0, -5)
wait_until(function() return math.abs(boy().x) < 0.5 end, 5)

-- So does a dream end it.
kitchen.hide("PigHead")
wait_until(function() return kitchen.is_clear(boy().x, 12) end, 200)
open_bar(); tap("HintButton")
wait_until(dreaming)
wait_until(function() return not kitchen.hidden() end, 5)
wait(3); shot("hint")
tap_anywhere(); idle()

kitchen.sneak_to("Door", 0)
kitchen.hide("Door"); wait(0.6); shot("in_the_door")
expect(level(), "1_05B_HeadlessChicken")
