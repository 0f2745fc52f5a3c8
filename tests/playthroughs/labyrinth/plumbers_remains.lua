-- Past the wall he butts the heap of muck: it slumps, a lost sewer worker's helmet and boot show, and the game knows.
route("3_01_SewersLabyrinth", "OverTheWall")

go_to("MuckHeap")
wait_until(function() return contains(achievements(), "ACHIEVEMENT_10_PLUMBER_REMAINS") end, 20)
idle()
expect(object("MuckHeap").tappable, false)
shot("plumbers_remains")
