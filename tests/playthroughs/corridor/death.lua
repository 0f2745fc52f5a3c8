-- The last hand tears his head off, and the checkpoint replays nothing that is over.
require("lib/corridor")
route("1_02_Corridor2", "TakeShred")
leave_close_up()

wake_last_hand()
idle()
walk_left_until(function() return object("ClammyHand4").state == "Kill" end)
wait(0.7)
shot("seized")
wait_until(game_over)
wait(1.5)
expect(object("Glimkin").animation, "no_head_walk")
shot("death")
tap_anywhere()

wait_until(function() return level() == "1_02_Corridor2" and not game_over() and subroom() == "Subroom_Main" end)
for _ = 1, 300 do
  wait(0)
  assert(object("Glimkin").animation ~= "painting_use" and object("ClammyHandFirst").animation ~= "reach")
end
idle()
shot("restored")
expect(carried(), {"Shard"})
expect(object("HeadlessKnight").state, "Unrusted")
assert(object("Glimkin").x < -15 and object("LeftDoor").tappable and not object("Key").tappable)
