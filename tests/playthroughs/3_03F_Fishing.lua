-- Two seeds more: on 13 a meal stops the dog on his way to the water, on 25 a radish near the top of the field is
-- scared out of it by a dog rounding it from below.
-- options: --seed 13
-- options: --seed 25
local fishing = require("lib.fishing")

start("3_03F_Fishing")

leg("AfterStartScene", function()
  wait(1)
  shot("worm_in_its_hole")
  wait(9)
  shot("first_crawl")
  wait(10)
  shot("over_the_pond")
  idle()
  shot("pond")
end)

-- A pee grows radishes, one for the pee and one for each drink before it, up to five. Each is herded into the frog's
-- mouth by flying round to its far side; full after four, the frog farts itself away at a bark.
leg("AfterFrogQuest", function()
  fishing.pee()
  shot("a_radish_grows")
  fishing.feed_frog(1)
  shot("the_first_meal")
  fishing.feed_frog(4)
  shot("the_frog_is_full")
  go_to("Frog")
  until_playing("Frog", "fart_radish4")
  wait(2)
  shot("the_frog_farts_itself_away")
  idle()
end)

-- Down the shaft where the frog sat, the dog barks the worm three times along its burrow and up out of the ground.
leg("EarthwormAboveTheGround", function()
  for stage = 2, 4 do fishing.bark_at_the_worm(stage) end
  wait(1)
  shot("the_worm_above_the_ground")
end)

-- Three more barks send it along the jetty and onto the grandfather's hook. The fish bites and is hauled into the
-- boat, the boat goes down, and the old man's dream of clouds and radishes leads on into the sewer.
leg("exit", function()
  for stage = 5, 6 do fishing.bark_at_the_worm(stage) end
  shot("the_worm_at_the_end_of_the_jetty")
  fishing.bark_at_the_worm(7)
  until_playing("Earthworm", "move_6")
  wait(4)
  shot("the_worm_drops_onto_the_hook")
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
  wait(2)
  local cloud = object("chmurka1").x
  wait(2)
  expect(object("chmurka1").x < cloud, true)
  shot("the_dream")
  exit_to("3_01_SewersLabyrinth")
end)
