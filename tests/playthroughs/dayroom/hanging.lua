-- Before the wake-up the chandelier only swings, and anything else that he is asked to do brings his head down first.
route("1_03_Dayroom2", "AfterStartSequence")

local function hang()
  visit("Chandelier")
  assert(object("Chandelier").glimkinTwisted)
  return object("Glimkin").x
end

local under = hang()
tap("Chandelier")
until_playing("Chandelier", "swing_loop")
idle()
expect(object("Chandelier").state, "Idle")
expect(object("Chandelier").animation, "glimkin_idle")
tap(12, -6)
until_playing("Glimkin", "chandelier_catch")
idle()
assert(not object("Chandelier").glimkinTwisted)
expect(object("Glimkin").x, under)

hang()
tap("Door")
idle()
assert(object("Glimkin").x > 12, "he did not go on to the door")
