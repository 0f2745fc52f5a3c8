-- What he does at the picnic, for its route and its side scripts.
local picnic = {}

function picnic.take(name)
  visit(name)
  assert(contains(carried(), name), name .. " was not taken")
end

function picnic.pull_stick()
  go_to("Stick")
  until_playing("Glimkin", "effort_stick_take_loop_0")
  shot("tug")
  struggle()
  wait(0.6)
  shot("somersault")
end

-- Ends with the bird on its perch and the bees still out, and whatever lay in the nest on the grass.
function picnic.poke_bees()
  bring("Stick", "Hollow")
  until_playing("Flappy", "scared_loop", 15)
  wait(1.2)
  idle()
end

-- Ends as the ball leaves his hand.
function picnic.throw()
  bring("Ball", "Grandpa")
  wait_until(function() return not contains(carried(), "Ball") end, 15)
end

function picnic.lower_basket()
  picnic.take("Basket")
  bring("Basket", "Well")
  until_in("Subroom_Well")
  idle()
  visit("Handle")
end

-- As a player does it: by the glow alone, and late. When the ball only grazes the basket he may miss, and tries again.
function picnic.fish_out_ball()
  for _ = 1, 3 do
    wait_until(function() return not object("Glows").active end)
    wait_until(function() return object("Glows").active end)
    shot("glow")
    wait(0.35)
    tap("Handle")
    wait(1.2)
    shot("winding_up")
    idle()
    if subroom() == "Subroom_Main" then return end
    visit("Handle")
  end
  error("the glow did not help him to catch the ball")
end

return picnic
