-- With the aquarium in his arms he refuses everything but grandfather, and never lets go of it.
route("1_03_Dayroom2", "AfterStartSequence")
visit("Aquarium")

-- Taking it has opened the bar, which makes way for a dream.
tap("HintButton")
until_playing("Glimkin", "dream_aquarium_loop")
assert(not object("HintButton").on_screen, "the bar covers the dream")
tap_anywhere()

local function expect_refusal()
  until_playing("Glimkin", "better_not_aquarium")
  idle()
  expect(carried(), {"Aquarium"})
  expect(subroom(), "Subroom_Main")
end

go_to("Chandelier")
expect_refusal()
bring("Aquarium", "Chandelier")
expect_refusal()
bring("Aquarium", "Window")
expect_refusal()
go_to("Drawer")
expect_refusal()
assert(object("Drawer").tappable)

bring("Aquarium", "Grandpa")
until_playing("Glimkin", "aquarium_splash")
-- The black that follows covers the bar that the splash has opened, and the cursor's signs with it.
wait_until(function() return object("FadePrefab(Clone)").visible end, 15)
for _, piece in ipairs({"MenuBar(Clone)", "DontTouch", "InventoryButton"}) do
  assert(object("FadePrefab(Clone)").z < object(piece).z, piece .. " shows over the fade")
end
idle()
expect(carried(), {})
expect(checkpoints()[1], "AfterCeillingFall")
