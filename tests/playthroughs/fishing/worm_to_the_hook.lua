-- The dog barks the worm out of its burrow, along the jetty and onto the grandfather's hook; the fish bites, the boat
-- goes down, and the old man's dream leads on into the sewer.
route("3_03F_Fishing", "AfterFrogQuest")

local function bark_at_the_worm(stage)
  wait_until(function() return object("Earthworm").tappable and object("Earthworm").state == "Idle" end, 40)
  idle()
  approach("Earthworm")
  tap("Earthworm")
  wait_until(function() return object("Earthworm").walkStage == stage end, 40)
end

for stage = 2, 6 do
  bark_at_the_worm(stage)
  if stage == 4 then
    wait_until(function() return contains(checkpoints(), "EarthwormAboveTheGround") end, 40)
    shot("worm_above_the_ground")
  end
end
bark_at_the_worm(7)
wait_until(function() return object("Boat").animation == "worm_loop" or locked() and not object("Earthworm").visible end, 30)
until_playing("Fish", "bite_hook")
wait(0.8)
shot("the_bite")
until_playing("Boat", "gk_happy_loop")
wait(1)
shot("the_catch")
until_playing("Boat", "drown")
wait(1.5)
shot("the_boat_goes_down")
until_in("Subroom_Bubble")
wait(4)
shot("the_dream")
expect(locked(), true)
exit_to("3_01_SewersLabyrinth")
