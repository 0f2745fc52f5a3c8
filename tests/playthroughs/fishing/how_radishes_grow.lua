-- Before any radish has grown there is none to bark at: the first dream shows the dog drinking at the pond and the
-- tree it then wets. Once the tree has grown its radishes, the dreams go on with herding them.
local fishing = require("lib.fishing")

route("3_03F_Fishing", "AfterStartScene")
idle()
expect_hint("image_3_03F_hint0_drink_pee")
fishing.drink()
expect_hint("image_3_03F_hint0_drink_pee")
fishing.pee()
idle()
-- Whether a radish has fled the dog yet, and so which of the herding dreams comes next, is the seed's.
assert(hint():find("^image_3_03F_hint[12]_"), "the dream after the radishes grow is " .. hint())

-- The dog herds the radishes and never taps one: a tap where one flies, or where a hidden one waits to grow, is a
-- tap on the field.
for i = 1, 5 do
  expect(object("Radish" .. i).tappable, false)
end
