-- The whole story, from the first launch.
require("lib/menus")

start()
pass_first_screens()
idle()
tap_anywhere()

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
