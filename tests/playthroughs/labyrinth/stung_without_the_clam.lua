-- Over the wall, he rolls straight on under the anemone for the dead fish. The larva waiting beyond it sees him and
-- meets him on the way: without the clam to hide in, he is stung before he reaches the fish.
route("3_01_SewersLabyrinth", "OverTheWall")
idle()
go_to("DeadFish")
wait_until(function() return object("ByTheAnemone").followInProgress end, 10)
shot("the_larva_sees_him")
wait_until(game_over, 10)
expect(object("Glimkin/Mesh/skel_3_01_glimkin_head").animation, "death_larva")
expect(object("ByTheAnemone").dead, false)
expect(contains(checkpoints(), "CollectDeadFish"), false)
