-- The framework from end to end: walking, taking, using, a close-up, the way out.
-- options: --resume
-- options: --size 1024x768
-- options: --size 1680x720
start("test_cellar")

leg("TakeKey", function()
  idle()
  shot("start")
  tap("Key")
  local highest = -math.huge
  wait_until(function()
    highest = math.max(highest, object("Glimkin").y)
    return #carried() == 1
  end)
  assert(highest > -5.7, "he went through the barrel")
  idle()
  assert(carried()[1] == "Key" and not object("Key").tappable)
end)

leg("exit", function()
  idle()
  use("Key", "Vase")
  wait_until(function() return object("Glimkin").animation == "better_not" end)
  shot("refusal")
  idle()
  assert(#carried() == 1, "a refused item stays in the bar")
  assert(object("Vase").visits == 0, "a use is no visit")

  use("Key", "Chest")
  assert(object("Chest").state == "Shut", "it opens only when he has got there")
  wait_until(function() return object("Chest").state == "Open" end)
  assert(math.abs(object("Glimkin").x - 9) < 0.4)
  idle()
  assert(#carried() == 0 and object("Chest").visits == 0)

  tap("Painting")
  wait_until(function() return subroom() == "Subroom_Painting" end)
  idle()
  tap("Moon")
  shot("close_up")
  assert(object("Moon").clicks == 1)
  back()
  wait_until(function() return subroom() == "Subroom_Main" end)
  idle()

  approach("Door")
  tap("Door")
  wait_until(function() return level() == "SceneChanger" end)
  wait_until(function() return level() == "test_yard" end)
  idle()
  assert(pref("CurrentLevel") == "test_yard")
end)
