-- Steps that the corridor's scripts share.

-- Taps the floor to his left until something stops him.
function walk_left_until(test)
  wait_until(function()
    if test() then return true end
    if not locked() then tap(object("Glimkin").x - 3, -5.5) end
  end)
end

function until_state(name, state)
  wait_until(function() return object(name).state == state end)
end

function meet_first_hand()
  idle()
  walk_left_until(function() return object("ClammyHandFirst").state == "ThrowFirst" end)
end

-- The first hand to rise stops him on his way there.
function hang_head_up()
  repeat visit("Chandelier1") until object("Chandelier1").glimkinTwisted
end

function jump_to(number)
  visit("Chandelier" .. number)
end

function take_shard()
  visit("Window")
  visit("Shard")
end

function wake_last_hand()
  idle()
  walk_left_until(function() return object("ClammyHand4").state ~= "Hidden" end)
end
