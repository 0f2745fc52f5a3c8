local bunny = require("lib.bunny")

start("5_02_SnottyBunny")

-- A dark room. His head crashes in through the round window and bounces on the boards; the dog tumbles in after it,
-- lies dazed a while, shakes itself and flies up over him. Both are his to steer at once: a tap on the floor rolls the
-- head, a tap on the air flies the dog, which keeps to the moonlight.
leg("AfterStart", function()
  bunny.wait_out_the_crash_landing()
  idle()
  shot("the_room")

  local head, dog = object("Glimkin"), object("Devirez")
  bunny.roll_head_to(head.x - 3)
  wait_until(function() return object("Glimkin").x < head.x - 2 end, 10)
  expect(math.abs(object("Devirez").x - dog.x) < 0.3, true)
  idle()

  head, dog = object("Glimkin"), object("Devirez")
  bunny.fly_dog_to(dog.x - 2, dog.y + 2)
  wait_until(function() local now = object("Devirez") return now.x < dog.x - 1.5 and now.y > dog.y + 1.5 end, 10)
  expect(math.abs(object("Glimkin").x - head.x) < 0.3, true)
  shot("both_steered")
end)

-- The head ties the loose cables with its teeth and the dog flips the wall switch: the bulb burns. The dog barks the
-- moths awake; they flutter to the moonlit window, and on to the lamp. The head rolls into the right mound of snot and
-- lights it from within, and the moths dive into it and stick.
leg("TrapMoths", function()
  bunny.light_the_lamp()
  shot("the_lamp_burns")
  bunny.wake_the_moths()
  shot("the_moths_at_the_lamp")
  bunny.trap_the_moths()
  shot("the_moths_trapped")
end)

-- The dog barks at the bunny from the light; it comes out of its hole after the dog, which keeps ahead of it, right,
-- inside the light, until the bunny smells the moths in the mound and sits there eating them. Beyond its empty hole
-- lies a transistor, which the head takes and puts into the vacuum cleaner's socket; in the panel's view he flicks its
-- toggle. The dog reaches into the first-aid box, opens its tin door and flings the tape out: it bounces over the
-- boards and comes to rest by the mound, and the head takes it.
leg("TapeCollected", function()
  bunny.lead_the_bunny_to_the_moths()
  shot("the_bunny_eats_the_moths")
  bunny.take_the_transistor()
  bunny.repair_the_vacuum_switch()
  shot("the_vacuum_runs")
  bunny.throw_the_tape()
  shot("the_tape_thrown")
  bunny.take_the_tape()
end)

-- The tape over the split in the hose: the vacuum cleaner sucks.
leg("FixPipeHole", function()
  bunny.tape_the_pipe_hole()
  shot("the_hose_taped")
end)

-- At the hose's mouth the wind lifts the head and holds it; a tap to its left blows it onto the neck of his small body
-- in the left mound, which sits up with its head on.
leg("GetBody", function()
  bunny.ride_the_wind_to_the_body()
  shot("his_body_again")
end)

-- He wades out of the snot and hugs the bunny, which melts with love; the dog flies to its place by the door, and he
-- goes out to his grandfather.
leg("exit", function()
  bunny.hug_the_bunny()
  bunny.leave_by_the_door()
end)
