start("3_01_SewersLabyrinth")

-- He lies dead under a red picture until the eelpout finds him and shocks him back to life.
leg("AfterStart", function()
  until_in("Subroom_Main")
  expect(locked(), true)
  wait(4)
  shot("dead_head")
  until_playing("Eelpout", "love_loop")
  shot("eelpout_smitten")
  until_playing("Eelpout", "electrocute_loop")
  wait(2)
  shot("shocks")
  until_playing("Eelpout", "suprised")
  shot("eelpout_startled")
  wait_until(function() return contains(checkpoints(), "AfterStart") end, 60)
  idle()
  expect(object("Eelpout").visible, false)
end)

-- He rolls right along the tunnel. The larva there turns, sees him and comes after him, and he rolls on past it into
-- the cover under the low pipe, where it cannot follow and gives up.
leg("PastTheFirstLarva", function()
  idle()
  shot("tunnel_start")
  local chased, taps = false, 0
  wait_until(function()
    local x = object("Glimkin").x
    taps = taps + 1
    if taps % 3 == 1 then tap(math.min(x + 8, 21.5), -3) end
    if object("First").followInProgress and not chased then
      chased = true
      shot("the_larva_comes")
    end
    wait(0.2)
    return x > 21
  end, 30)
  expect(chased, true)
  shot("under_the_pipe")
  wait_until(function() return not object("First").followInProgress end, 10)
  expect(object("Glimkin").dead, false)
  wait_until(function() return contains(checkpoints(), "PastTheFirstLarva") end, 10)
end)
