local labyrinth = require("lib.labyrinth")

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
    -- Above the floor: a tap on the engine's housing ahead would send him to its lever.
    if taps % 3 == 1 then tap(math.min(x + 8, 21.5), -1.2) end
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

-- He rolls to the engine of the sunken boat and leans into its lever; the propeller races.
leg("EngineRunning", function()
  idle()
  tap("SubmarineEngine")
  wait_until(function() return object("SubmarineEngine").turnOn end, 20)
  shot("the_engine_runs")
  idle()
  expect(object("SubmarineEngine").tappable, false)
  tap(24.6, -3)
  wait_until(function() return contains(checkpoints(), "EngineRunning") end, 10)
end)

-- He rolls into its current, which throws him up over the wall onto the ledge.
leg("OverTheWall", function()
  idle()
  if object("Glimkin").x < 29 then
    tap(26.1, -3)
    wait_until(function() return object("Glimkin").y > 0 end, 5)
    shot("thrown_over_the_wall")
  end
  wait_until(function() return contains(checkpoints(), "OverTheWall") end, 10)
  idle()
  expect(object("Glimkin").y > 2, true)
end)

-- Down past the muck heap into the clam, and out again past the anemone, which eats the larva that comes after him;
-- on to the dead fish on the rim of the shaft, and into it.
leg("CollectDeadFish", function()
  idle()
  labyrinth.hide_in_the_clam()
  labyrinth.roll_past_the_anemone()
  labyrinth.crawl_into_the_fish()
end)

-- As the fish, down the shaft past the anemones on its walls without a stop, to where the sewer quakes.
leg("DownTheShaft", function()
  idle()
  shot("the_fish")
  labyrinth.swim_down_the_shaft()
  shot("the_gallery")
end)

-- Along the gallery with the larvae after him, into the hole where they cannot follow, and out by the old culvert.
leg("exit", function()
  idle()
  labyrinth.swim_to(93, -27)
  shot("the_hole")
  -- He waits far enough from the way out that the pointer, left where he was sent, does not rest on it: a hover
  -- there would take him out before the larvae come.
  labyrinth.swim_to(101, -27)
  -- The larvae that woke in the gallery come after him as far as the mouth of the hole, and wait there.
  local sleepers = {"Sleeper1", "Sleeper2", "Sleeper3", "Sleeper4", "Sleeper5"}
  local function at_the_hole()
    local waiting = 0
    for _, name in ipairs(sleepers) do
      local larva = object(name)
      if not larva.dead and larva.x > 90 then waiting = waiting + 1 end
    end
    return waiting
  end
  wait_until(function() return at_the_hole() >= 2 end, 40)
  shot("larvae_at_the_hole")
  expect(object("Glimkin").dead, false)
  for _, name in ipairs(sleepers) do assert(object(name).x < 96, name .. " came into the hole") end
  shot("the_way_out")
  tap("Exit")
  exit_to("3_04B_Earthworm")
end)
