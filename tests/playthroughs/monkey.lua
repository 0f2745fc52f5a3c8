-- Taps, drags, dreams and opens the menu at random in each level. No error may be logged, and input must always come
-- back. The seed picks the checkpoint to start from.
-- options: --seed 1
-- options: --seed 2
-- options: --seed 3

local SECONDS = 60 * tonumber(os.getenv("MONKEY_MINUTES") or 3)
local LONGEST_LOCK = 90

local function any(list) return list[math.random(math.max(#list, 1))] end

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
  function() tap(any_target()); idle(20) end,
  function() tap(any_target()); idle(20) end,
  function() tap(any_point(0.33)) end,
  function() walk_to(object("Glimkin").x + math.random(-25, 25), nil, 8) end,
  function() for _ = 1, 6 do tap_anywhere() end end,
  function() press(any_target()); wait(math.random()); drag_to(any_target()) end,
  function() pick(any(carried())); drag_to(any_target()) end,
  function() pick(any(carried())); drag_to(any_target()); release(); idle(20) end,
  function() if math.random() < 0.4 then back() else key("Escape") end end,
  function() if math.random() < 0.4 then open_bar(); tap("HintButton"); wait(5 * math.random()) end end,
  function() if math.random() < 0.3 then open_bar(); tap("MenuButton") end end,
  function() right_button(true); press(any_point(1)); wait(0.7) end,
  function() focus(false); wait(0.2); focus(true) end,
  function() wait(8 * math.random()) end,
}

local in_the_menu = {
  function() tap("button_back") end,
  function() tap("button_back") end,
  function() tap("button_help") end,
  function() slide(any{"slider_sound", "slider_brightness"}, math.random(-4, 4)) end,
  function() tap("button_delete"); wait(0.5); tap(math.random() < 0.1 and "button_approve" or "button_cancel") end,
  function() if math.random() < 0.1 then key("Escape") end end,
}

local acts = 0

-- A monkey tries what cannot be done, which is no fault; an error of the game's is.
local function try(act)
  local done, problem = pcall(act)
  acts = acts + (done and 1 or 0)
  if not done and problem:find("the game logged an error") then error(problem, 0) end
  right_button(false)
  release()
end

local function has_left(name) return leaving() or (level() ~= name and level() ~= "SceneChanger") end

local function shake(name, seconds)
  local last_free = now()
  while now() < seconds and not has_left(name) do
    try(any(in_menu() and in_the_menu or in_game))
    wait(math.random() ^ 3)
    if not locked() or game_over() then last_free = now() end
    if now() - last_free > LONGEST_LOCK / 2 then
      -- It may only have been unlucky in when it looked. Dreams and hiding end with a tap.
      try(tap_anywhere)
      wait_until(function() return not locked() or game_over() or has_left(name) end, LONGEST_LOCK / 2)
      last_free = now()
    end
  end
end

-- The names that a script gives to one of its words: the levels of the whole game, the legs of a route.
local function names_in(script, word)
  local names = {}
  for name in io.open(package.searchpath(script, package.path)):read("a"):gmatch(word .. '%("([^"]+)"') do
    table.insert(names, name)
  end
  return names
end

-- A monkey may finish a level by luck, so it plays rounds until its time is up. Each is a process of its own, and leaves
-- its length in the home folder.
local function seconds_before(name, round)
  local seconds = 0
  for earlier = 1, round - 1 do seconds = seconds + io.open(name .. earlier):read("n") end
  return seconds
end

local only = os.getenv("MONKEY_LEVEL")
for _, name in ipairs(only and {only} or names_in("whole_game", "route")) do
  local legs = names_in(name, "leg")
  local round = 1
  while seconds_before(name, round) < SECONDS do
    local checkpoint = legs[(seed() + round) % #legs]
    launch(function()
      os.remove("DARivo.vur")
      if checkpoint then route(name, checkpoint) end
    end)
    launch(function()
      math.randomseed(seed(), round)
      allow_error("2_04_DeverurPuzzle") -- the kitchen leads there, and it is not built yet
      start(name)
      shake(name, SECONDS - seconds_before(name, round))
      io.open(name .. round, "w"):write(now() + 1):close()
      print(("%s from %s: %d acts in %.0f s"):format(name, checkpoint or "the start", acts, now()))
    end)
    round = round + 1
  end
end
