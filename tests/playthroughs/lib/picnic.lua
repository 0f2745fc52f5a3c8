-- What he does at the picnic, for its route and its side scripts.
local picnic = {}

function picnic.go_to(name)
  idle(); approach(name); idle()
end

function picnic.take(name)
  picnic.go_to(name); tap(name); idle()
  assert(contains(carried(), name), name .. " was not taken")
end

function picnic.use(entry, target)
  picnic.go_to(target); use(entry, target)
end

function picnic.pull_stick()
  picnic.go_to("Stick"); tap("Stick")
  wait_until(in_effort)
  wait(1); shot("tug")
  while in_effort() do tap_anywhere(); wait(0.3) end
  wait(0.5); shot("somersault"); idle()
end

-- Ends with the bird on its perch and the bees still out.
function picnic.poke_bees()
  picnic.use("Stick", "Hollow")
  wait_until(function() return object("Flappy").animation == "scared_loop" end, 15)
  idle()
end

function picnic.until_bird(animation)
  wait_until(function() return object("Flappy").animation == animation end, 30)
end

function picnic.throw()
  picnic.use("Ball", "Grandpa")
  wait_until(function() return not contains(carried(), "Ball") end, 15)
end

function picnic.lower_basket()
  picnic.take("Basket"); picnic.use("Basket", "Well")
  wait_until(function() return subroom() == "Subroom_Well" end); idle()
  shot("basket_on_rope"); tap("Handle"); idle()
end

-- As a player does it: by the glow alone, and late. A graze of the basket's rim can be missed, and he tries again.
function picnic.fish_out_ball()
  for _ = 1, 4 do
    wait_until(function() return not object("Glows").active end)
    wait_until(function() return object("Glows").active end)
    shot("glow"); wait(0.35); tap("Handle"); wait(1.2); shot("winding_up"); idle()
    if subroom() == "Subroom_Main" then return end
    tap("Handle"); idle()
  end
  error("the glow did not help him to catch the ball")
end

return picnic
