-- The tap that gets him off his stool is the player's first: on the television it takes him there too.
start("0_00C_PrologueIntro")
until_playing("Glimkin", "watch_tv_speak")
idle()
tap("TV_Set")
until_in("Subroom_TV", 20)
expect(checkpoints(), {"StartPlaying"})
