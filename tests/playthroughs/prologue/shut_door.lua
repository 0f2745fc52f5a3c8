-- The door stays shut until both things are done, in either order, and a plug that is put back counts against him.
local function expect_refusal(picture)
  go_to("Door")
  until_playing("Glimkin", "better_not")
  wait(1.2)
  shot(picture)
  expect(object("Managers").ids, {"scene_0_01_thoughts"})
end

route("0_00C_PrologueIntro", "StartPlaying")
go_to("Aquarium")
until_playing("Glimkin", "better_not")
for _ = 1, 2 do
  go_to("Devirez")
  until_playing("Devirez", "snore_scratch")
  wait(0.8)
  shot("scratch")
end
expect_refusal("nothing_done")

-- The teeth come out by themselves for one who does not press.
go_to("Grandpa")
wait_until(function() return #carried() == 1 end, 25)
bring("Teeth", "Aquarium")
expect_refusal("teeth_done")

visit("TV_Set")
visit("Plug")
visit("Plug")
leave_close_up()
expect_refusal("plugged_in_again")

visit("TV_Set")
visit("Plug")
leave_close_up()
-- The way out is the hall behind the open door as much as the door itself.
walk_to(10)
idle()
local hall = view().max.x - 1
assert(hall > 16.5, "the hall is in view")
tap(hall, 1)
exit_to("0_04_GlimRoom1")
