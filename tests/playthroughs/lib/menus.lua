-- Words for the front end and the menu.

function reach(name)
  wait_until(function() return level() == name end, 20)
end

function near(actual, wanted)
  assert(math.abs(actual - wanted) < 0.02, ("expected about %s but found %s"):format(wanted, actual))
end

-- From the splash to the title, accepting the brightness as it is.
function pass_first_screens()
  reach("gammascreen")
  idle()
  tap("ButtonOK")
  reach("Titlescreen")
end

-- The game is put away, which writes its settings, and then killed.
function put_the_game_away()
  focus(false)
  wait(0.5)
end

-- From a new launch, through the title, into the level stored to go on with.
function continue_from_the_title(level_name)
  start()
  pass_first_screens()
  idle()
  tap_anywhere()
  reach(level_name)
end

function take_key()
  idle()
  tap("Key")
  wait_until(function() return contains(checkpoints(), "TakeKey") end)
  idle()
end
