start("5_02_SnottyBunny")

-- His head and the winged dog have come down under the round window, in a child's room that nobody has entered for
-- years: both are his to steer at once. A tap on the floor rolls the head; a tap on the air flies the dog, which
-- keeps to the moonlight.
leg("AfterStart", function()
  until_in("Subroom_Main")
  wait_until(function() return contains(checkpoints(), "AfterStart") end, 20)
  idle()
  shot("the_room")

  local head, dog = object("Glimkin"), object("Devirez")
  tap(head.x - 3, -5.2)
  wait_until(function() return object("Glimkin").x < head.x - 2 end, 10)
  expect(math.abs(object("Devirez").x - dog.x) < 0.3, true)
  idle()

  head, dog = object("Glimkin"), object("Devirez")
  tap(dog.x - 2, dog.y + 2)
  wait_until(function() local now = object("Devirez") return now.x < dog.x - 1.5 and now.y > dog.y + 1.5 end, 10)
  expect(math.abs(object("Glimkin").x - head.x) < 0.3, true)
  shot("both_steered")
end)
