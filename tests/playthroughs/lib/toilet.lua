-- Steps that the toilet room's route and its other scripts share.
local toilet = {}

-- The freshener sets the monster dancing, and the flush pulled during the dance hurts it: then it screams at him.
function toilet.flush_during_the_dance()
  go_to("Freshener")
  until_playing("Deverur", "deverur_dance_loop2")
  shot("the_dance")
  go_to("Flush")
  until_playing("Deverur", "deverur_hurt_flush")
  wait(0.5); shot("the_flush_hurts")
  struggle()
end

-- Along the floor, a few steps at a time, until he is left of x or something takes him over.
local function go_left_of(x)
  while object("Glimkin").x > x and not locked() do
    local boy = object("Glimkin")
    tap(math.max(boy.x - 6, x - 2), boy.y)
    wait(0.6)
  end
end

-- The fan runs for ten seconds from its switch; he walks under the monster, which turns after him to face the fan.
function toilet.fan_on_the_monster()
  go_to("FanSwitch")
  wait_until(function() return object("FanSwitch").on and not locked() end, 10)
  shot("the_fan_runs")
  go_left_of(object("Deverur").x - 2)
  wait_until(function() return object("FanSwitch").broken end, 10)
  shot("the_fan_hurts")
  struggle()
end

-- He reaches for the shelf, out of his reach; the monster screams at him, and the shelf breaks a step.
function toilet.reach_for_the_shelf()
  go_to("Shelf")
  struggle()
  idle()
end

-- Behind the mirror. Each part can be tapped again once it has turned; the elbow, once it joins the hatch to the
-- pipe, stays where it is.
local function until_free(part) wait_until(function() return object(part).tappable end, 5) end

-- The elbow pipe used on the mirror in the room: he reaches to the glass, and behind it the elbow goes on its screw.
function toilet.pipe_into_the_mirror()
  bring("Pipe", "Mirror")
  until_in("Subroom_Mirror")
  wait_until(function() return object("Pipe").pipeUsed end, 5)
  idle()
end

-- The hatch open, the valve open, and the elbow turned three quarters round: the gauge stands full.
function toilet.set_the_pipes()
  for _, part in ipairs({"Cutout", "Valve"}) do
    if object(part).state ~= "Open" then
      tap(part)
      wait_until(function() return object(part).state == "Open" end, 5)
      until_free(part)
    end
  end
  while object("Pipe").state < 3 do
    until_free("Pipe")
    local from = object("Pipe").state
    tap("Pipe")
    wait_until(function() return object("Pipe").state == from + 1 end, 5)
  end
  -- The needle swings over to full.
  wait(1.5)
end

-- With the water through, the tap splashes it out into the room.
function toilet.open_the_tap()
  tap("Tap")
  until_in("Subroom_Main", 3)
end

function toilet.monster() return object("Deverur") end

-- A scream: once he cowers in its first stage, taps drive it off.
function toilet.resist()
  until_playing("Glimkin", "effort_deverur_scream_loop_0", 30)
  struggle()
end

-- Waits out a scream with no taps: the stages play on to his death.
function toilet.give_in()
  until_playing("Glimkin", "effort_deverur_scream_loop_0", 30)
  wait_until(game_over, 20)
end

return toilet
