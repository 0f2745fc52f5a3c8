-- options: --clock "2026-01-31 12:59"
-- The hour hand waits for the full hour.
start("1_01_GlimRoom2")
idle()
expect(object("HourHand").hour, 12)
wait(60)
expect(object("HourHand").hour, 1)
