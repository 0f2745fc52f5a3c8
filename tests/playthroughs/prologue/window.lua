-- There is one bat, however often he comes back to the room, and a restore does not lose it.
local function expect_one_bat()
  local last, since, flights = object("Window").lastStartedAnimationName, nil, 0
  wait_until(function()
    local flight = object("Window").lastStartedAnimationName
    if flight ~= last then
      assert(not since or now() - since > 2.5, "a flight and a pause lie between two flights")
      last, since, flights = flight, now(), flights + 1
    end
    return flights == 10
  end)
end

launch(function()
  route("0_00C_PrologueIntro", "StartPlaying")
  for _ = 1, 3 do
    visit("TV_Set")
    leave_close_up()
  end
  expect_one_bat()
end)

launch(function()
  start("0_00C_PrologueIntro")
  idle()
  expect_one_bat()
end)
