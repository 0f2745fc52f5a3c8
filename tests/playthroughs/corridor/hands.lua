-- What the hands do to a boy who does not keep his head up.
require("lib/corridor")
route("1_02_Corridor2", "AfterStart")

local function expect_throw(hand)
  until_playing(hand, "hold_glimkin_loop")
  wait(1)
  shot(hand)
  idle()
  assert(object("Glimkin").x > 37, "he lands at the bedroom door")
end

meet_first_hand()
expect_throw("ClammyHandFirst")
walk_left_until(function() return object("ClammyHand1").state == "Throw" end)
wait(0.68)
shot("reach")
expect_throw("ClammyHand1")

-- One tap is one jump, however far off the chandelier that is tapped; a hand counts as the chandelier of its number.
hang_head_up()
jump_to(2)
visit("ClammyHand1")
assert(object("Chandelier1").glimkinTwisted)
jump_to(3)
assert(object("Chandelier2").glimkinTwisted)
jump_to(3)

-- Let down too early, the head is caught.
tap(object("Glimkin").x + 2, -5.2)
expect_throw("ClammyHand2")

-- The last chandelier is in reach of the hand in the ceiling, which waits for the head to land.
hang_head_up()
for number = 2, 5 do jump_to(number) end
go_to("Chandelier6")
until_playing("ClammyHand3", "swing")
wait(0.9)
shot("swing")
idle()
assert(not object("Chandelier6").glimkinTwisted and object("Chandelier6").tappable)
expect(object("Ground").state, "Transparent")
go_to("Chandelier6")
until_playing("ClammyHand3", "swing")
idle()

-- A mouse that only hovers over the floor does not lead him away.
local x = object("Glimkin").x
drag_to(x + 4, -6)
wait(2)
expect(object("Glimkin").x, x)

-- A hand that comes up late does not seize him while he is tossing his head up.
walk_to(-1)
until_state("ClammyHand2", "Aware")
tap(-7, -5.3)
until_state("ClammyHand2", "Hiding")
tap("Chandelier4")
until_playing("Glimkin", "chandelier_use", 5)
idle()
assert(object("Chandelier4").glimkinTwisted and object("Glimkin").x < 8)
