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

function take_key()
  idle()
  tap("Key")
  wait_until(function() return contains(checkpoints(), "TakeKey") end)
  idle()
end
