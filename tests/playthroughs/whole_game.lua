-- The whole story, from the first launch to the title after the credits.
-- options: --size 1280x720
-- options: --size 1680x720
-- options: --size 1024x768
require("lib/menus")

start()
leg("exit", function() pass_first_screens(); idle(); tap_anywhere() end)

route("0_00C_PrologueIntro")
route("0_04_GlimRoom1")
route("1_01_GlimRoom2")
route("1_02_Corridor2")
route("1_03_Dayroom2")
route("1_04F_Picnic")
route("1_05B_HeadlessChicken")
route("2_04_DeverurPuzzle")
route("3_00C_SewersIntro")
route("3_03F_Fishing")
route("3_01_SewersLabyrinth")
route("3_04B_Earthworm")
route("4_00C_GlasshouseIntro")
route("4_03F_WateringStrawberries")
route("4_04B_Skullberry")
route("5_00C_AtticIntro")
route("5_02_SnottyBunny")
route("5_05B_PossessedGrandpa")
route("6_01_Epilog")
