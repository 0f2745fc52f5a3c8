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
