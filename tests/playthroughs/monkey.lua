-- Taps, drags, dreams and opens the menu at random in each level, in cut-scenes as well. No error may be logged, input
-- must always come back, and while the player has him he never stands long off the floor. The seed picks the
-- checkpoint to start from.
-- options: --seed 1
-- options: --seed 2
-- options: --seed 3

local SECONDS = 60 * tonumber(environment("MONKEY_MINUTES") or 3)
local LONGEST_LOCK = 90
-- How far off the walkable area he may stand, and for how long, while the player could walk him.
local OFF_THE_FLOOR, LONGEST_OFF = 0.3, 5

local function any(list) return list[math.random(math.max(#list, 1))] end

-- When input was last seen to be taken away, and nil while it is accepted. It is looked at every frame of the monkey's
-- own waits and after each act, so the time counts from within a few seconds of when the lock began, never before it.
local locked_since
-- The longest that input was seen locked in this round, for the figures.
local longest_lock = 0
-- The same for his standing off the floor while he is the player's.
local off_since

local function is_off_the_floor()
  local boy = object("Glimkin")
  local off = boy and off_walkable(boy.x, boy.y)
  return off and off > OFF_THE_FLOOR and not (locked() or game_over() or in_menu() or leaving())
end

local function look()
  if not locked() or game_over() then
    locked_since = nil
  elseif not locked_since then
    locked_since = now()
  else
    longest_lock = math.max(longest_lock, now() - locked_since)
  end
  if not is_off_the_floor() then
    off_since = nil
  elseif not off_since then
    off_since = now()
  elseif now() - off_since > LONGEST_OFF then
    local boy = object("Glimkin")
    error(("for %d s he has stood off the floor at (%.2f, %.2f) in %s"):format(LONGEST_OFF, boy.x, boy.y, subroom()), 0)
  end
end

local function pause(seconds)
  local finish = now() + seconds
  wait_until(function()
    look()
    return now() >= finish
  end, seconds + 1)
end

-- Lets what a tap began play out, while looking at the lock.
local function settle()
  wait_until(function()
    look()
    return not locked()
  end, 20)
  pause(0.5)
end

-- Somewhere in the lower part of the screen: a third is mostly floor, 1 is all of it.
local function any_point(part)
  local min, max = view().min, view().max
  return min.x + (max.x - min.x) * math.random(), min.y + (max.y - min.y) * part * math.random()
end

local function any_target()
  local item = any(items_in_view())
  if item and math.random() < 0.8 then return item end
  return any_point(1)
end

local in_game = {
  function() tap(any_target()) end,
  function() tap(any_target()) end,
  function() tap(any_target()); settle() end,
  function() tap(any_target()); settle() end,
  function() tap(any_point(0.33)) end,
  function() walk_to(object("Glimkin").x + math.random(-25, 25), nil, 8) end,
  function() for _ = 1, 6 do tap_anywhere() end end,
  function() press(any_target()); pause(math.random()); drag_to(any_target()) end,
  function() pick(any(carried())); drag_to(any_target()) end,
  function() pick(any(carried())); drag_to(any_target()); release(); settle() end,
  function() if math.random() < 0.4 then back() else key("Escape") end end,
  function() if math.random() < 0.4 then open_bar(); tap("HintButton"); pause(5 * math.random()) end end,
  function() if math.random() < 0.3 then open_bar(); tap("MenuButton") end end,
  -- Into a cut-scene that he sets off, mashing the menu's key, which opens it the first frame that it may.
  function()
    tap(any_target())
    local finish = now() + 6 * math.random()
    while not in_menu() and now() < finish do
      key("Escape")
      look()
    end
  end,
  function() right_button(true); press(any_point(1)); pause(0.7) end,
  function() focus(false); pause(0.2); focus(true) end,
  function() pause(8 * math.random()) end,
}

local in_the_menu = {
  function() tap("button_back") end,
  function() tap("button_back") end,
  function() tap("button_help") end,
  function() slide(any{"slider_sound", "slider_brightness"}, math.random(-4, 4)) end,
  function() tap("button_delete"); pause(0.5); tap(math.random() < 0.1 and "button_approve" or "button_cancel") end,
  function() if math.random() < 0.1 then key("Escape") end end,
}

local acts = 0

-- A monkey tries what cannot be done, which is no fault; an error of the game's is.
local function try(act)
  local done, problem = pcall(act)
  acts = acts + (done and 1 or 0)
  if not done and (problem:find("the game logged an error") or problem:find("off the floor")) then error(problem, 0) end
  right_button(false)
  release()
  look()
end

local function has_left(name) return leaving() or (level() ~= name and level() ~= "SceneChanger") end

local function shake(name, seconds)
  locked_since = nil
  while now() < seconds and not has_left(name) do
    try(any(in_menu() and in_the_menu or in_game))
    pause(math.random() ^ 3)
    if locked_since and now() - locked_since > LONGEST_LOCK / 2 then
      -- It may only have been unlucky in when it looked. Dreams and hiding end with a tap, and a struggle that has no
      -- time limit, such as the grandfather's snore, with presses.
      try(tap_anywhere)
      if in_effort() then try(struggle) end
      local comes_back = function()
        look()
        return not locked_since or has_left(name)
      end
      local waited, problem = pcall(wait_until, comes_back, LONGEST_LOCK - (now() - locked_since))
      if not waited and problem:find("off the floor") then error(problem, 0) end
      if not waited then
        error(("input has not come back for %d s"):format(LONGEST_LOCK), 0)
      end
    end
  end
  -- Wherever it went, the game must get there.
  wait_until(function() return not leaving() and level() ~= "SceneChanger" end, 60)
  pause(2)
end

-- The names that a script gives to one of its words: the levels of the whole game, the legs of a route. The script
-- runs with that word noting its first argument and every other name doing nothing, so nothing is played.
local function names_in(script, word)
  local names = {}
  local function nothing() end
  local function note_name(name) table.insert(names, name) end
  local names_only = setmetatable({}, {__index = function(_, key) return key == word and note_name or nothing end})
  assert(loadfile(package.searchpath(script, package.path), "t", names_only))()
  return names
end

-- Plays a level's route up to the end of its leg with that number. Some checkpoints are written more than once, and
-- each time is a different place to start from.
local function route_to_leg(name, count)
  local play_leg, played = leg, 0
  leg = function(checkpoint, play)
    if played == count then return end
    played = played + 1
    play_leg(checkpoint, play)
  end
  route(name)
  leg = play_leg
end

-- A monkey may finish a level by luck, so it plays rounds until its time is up. Each is a process of its own, and leaves
-- its length in a note.
local function seconds_before(name, round)
  local seconds = 0
  for earlier = 1, round - 1 do seconds = seconds + tonumber(noted(name .. earlier)) end
  return seconds
end

local only = environment("MONKEY_LEVEL")
local levels = only and {only} or names_in("whole_game", "route")
if #levels == 0 then error("no level to play: the routes of whole_game.lua were not found", 0) end
for _, name in ipairs(levels) do
  local legs = names_in(name, "leg")
  local round = 1
  while seconds_before(name, round) < SECONDS do
    -- The last leg leaves the level.
    local count = (seed() + round) % #legs
    launch(function()
      remove_file("DARivo.vur")
      if count > 0 then route_to_leg(name, count) end
    end)
    launch(function()
      math.randomseed(seed(), round)
      start(name)
      shake(name, SECONDS - seconds_before(name, round))
      note(name .. round, now() + 1)
      local from = count > 0 and ("%s (leg %d)"):format(legs[count], count) or "the start"
      print(("%s from %s: %d acts in %.0f s, input locked %.0f s at most"):format(name, from, acts, now(), longest_lock))
    end)
    round = round + 1
  end
end
