-- At the tin bird he stands beside it, not in front of it: the whole bird shows, from its tail to its beak, and a tap
-- on either end of it sets it puffing.
route("2_04_DeverurPuzzle", "AfterScreamSave")
idle()
go_to("Freshener")
until_playing("Glimkin", "button_press")
wait(0.45); shot("the_poke")
until_playing("Deverur", "deverur_dance_loop2")
idle()
local bird, boy = object("Freshener"), object("Glimkin")
expect(bird.on_screen, true)
-- His lantern is about 1.2 wide each side of him; the bird begins 1.5 right of its pin with its tail.
expect(boy.x < bird.x - 2.2, true)

-- Once more from where he stands, on the tip of the beak: the bird is used, and he does not step off towards it.
local x = boy.x
wait_until(function() return object("Freshener").tappable end, 30)
tap(bird.x + 1.3, bird.y)
until_playing("Glimkin", "button_press", 3)
expect(math.abs(object("Glimkin").x - x) < 0.3, true)
