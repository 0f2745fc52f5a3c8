-- The words that scripts are written in (docs/playtest.md), made of the driver's few primitives.

local driver = driver
_G.driver = nil

for name in ([[now time_scale level built subroom locked game_over in_menu in_effort dreaming carried checkpoints
               achievements pref hint object items_in_view view pinned seed shot expect_error axis focus use_finger
               leaving allow_error off_walkable painted
               environment remove_file make_marker note noted memory]]):gmatch("%S+") do
  _G[name] = driver[name]
end

local function fail(text, ...) error(text:format(...), 0) end

-- Scripts find lib/ and the routes in their own folder or one above it.
local folder = driver.script():match("(.*)/")
package.path = ("F/?.lua;F/../?.lua;F/../../?.lua"):gsub("F", function() return folder end)

function contains(list, value)
  for _, each in ipairs(list) do
    if each == value then return true end
  end
  return false
end

function expect(actual, wanted)
  if type(wanted) == "table" then actual, wanted = table.concat(actual, ", "), table.concat(wanted, ", ") end
  if actual ~= wanted then fail("expected [%s] but found [%s]", tostring(wanted), tostring(actual)) end
end

-- Time

local function frames(count)
  for _ = 1, count do driver.step() end
end

function wait(seconds) frames(math.max(1, math.floor(seconds * 60 + 0.5))) end

local function await(what, test, limit)
  limit = limit or 120
  local deadline = now() + limit
  while not test() do
    if now() >= deadline then fail("waited %s s in vain for %s", limit, what) end
    frames(1)
  end
end

function wait_until(test, limit) await("the condition", test, limit) end

function until_playing(name, animation, limit)
  await(("%s to play '%s'"):format(name, animation), function()
    local actor = object(name)
    return actor and actor.animation == animation
  end, limit)
end

function until_in(name, limit) await(name, function() return subroom() == name end, limit) end

-- One sequence often hands over to the next a frame or two later, so rest counts only when it lasts.
function idle(limit)
  local resting = 0
  await("the game to come to rest", function()
    resting = driver.at_rest() and resting + 1 or 0
    return resting > 6
  end, limit)
end

-- The pointer

local function is_in_view(point)
  local shown = view()
  return shown and point.x >= shown.min.x and point.x <= shown.max.x and point.y >= shown.min.y and point.y <= shown.max.y
end

-- Holds the pointer on a place for some frames. The finger follows the place while that or the camera moves.
local function hold_on(count, name_or_x, y)
  local point = y and {x = name_or_x, y = y} or driver.aim(name_or_x)
  if not is_in_view(point) then fail("(%.1f, %.1f) is off screen", point.x, point.y) end
  for _ = 1, count do
    if view() then driver.point_at(point.x, point.y) end
    frames(1)
    local found, moved = false, nil
    if not y then found, moved = pcall(driver.aim, name_or_x) end
    if found then point = moved end
  end
end

function press(...)
  driver.left_button(true)
  hold_on(3, ...)
end

function drag_to(...) hold_on(4, ...) end

function release()
  driver.left_button(false)
  frames(2)
end

function tap(...)
  press(...)
  release()
end

-- For when any place will do: the middle of the screen.
function tap_anywhere()
  local shown = view()
  tap((shown.min.x + shown.max.x) / 2, (shown.min.y + shown.max.y) / 2)
end

function right_button(held) driver.right_button(held) end

function key(name)
  driver.key(name, true)
  frames(2)
  driver.key(name, false)
  frames(1)
end

function back()
  local button = driver.back_button() or fail("no back button is shown")
  tap(button.x, button.y)
end

local function find(name) return object(name) or fail("there is no object '%s'", name) end

local function tap_floor_towards(x, y)
  local floor = driver.floor_towards(x, y) or fail("no floor is in view")
  tap(floor.x, floor.y)
  wait(0.3)
end

function approach(name, limit)
  await(name .. " to come on screen", function()
    local target = find(name)
    if target.on_screen then return true end
    if not locked() then tap_floor_towards(target.x, target.y) end
  end, limit)
end

-- Taps the floor until he is within a step of that x.
function walk_to(x, y, limit)
  await(("him to reach x = %.1f"):format(x), function()
    local boy = find("Glimkin")
    if math.abs(boy.x - x) < 0.8 then return true end
    if not locked() then tap_floor_towards(x, y or boy.y) end
  end, limit)
end

function open_bar()
  -- On a narrow screen the sliding bar brings its hint button over the one that opens it.
  await("the bar to come to rest", function() return driver.bar_is_open() or driver.bar_is_shut() end, 3)
  if driver.bar_is_open() then return end
  tap("InventoryButton")
  await("the bar to open", driver.bar_is_open, 3)
end

-- The first half of `use`: the entry is on the finger afterwards.
function pick(entry)
  if not driver.slot_of(entry) then fail("'%s' is not carried", entry) end
  open_bar()
  driver.left_button(true)
  await(entry .. " to stick to the finger", function()
    local slot = driver.slot_of(entry)
    hold_on(1, slot.x, slot.y)
    return pinned() == entry
  end, 3)
end

function use(entry, target)
  pick(entry)
  drag_to(target)
  release()
end

-- Whole steps of a walkthrough. Each begins when the game has come to rest.

function go_to(name)
  idle()
  approach(name)
  tap(name)
end

function visit(name)
  go_to(name)
  idle()
end

function bring(entry, target)
  idle()
  approach(target)
  use(entry, target)
end

function leave_close_up()
  idle()
  if subroom() ~= "Subroom_Main" then back() end
  idle()
end

function expect_hint(picture)
  idle()
  expect(hint(), picture)
end

-- Presses five times a second for as long as the effort lasts.
function struggle()
  await("an effort", in_effort)
  await("the effort to end", function()
    tap_anywhere()
    frames(7)
    return not in_effort()
  end)
end

function open_menu()
  open_bar()
  tap("MenuButton")
  await("the menu to open", in_menu, 3)
  idle()
end

function close_menu()
  tap("button_back")
  await("the menu to close", function() return not in_menu() end, 3)
  idle()
end

-- Drags a knob sideways by some units, or as far as the screen allows.
function slide(knob, by)
  local from, shown = find(knob), view()
  press(knob)
  drag_to(math.min(math.max(from.x + by, shown.min.x), shown.max.x), from.y)
  release()
end

-- Routes

local legs_played, next_level, last_leg, stopped = 0, nil, nil, false

local function await_level(name)
  await("the level " .. name, function() return level():lower() == name:lower() end)
end

-- In a game that is running already, as in whole_game.lua, it waits for that level.
function start(name)
  if legs_played < driver.skipped_legs() then
    next_level = name
  elseif driver.is_launched() then
    await_level(name)
  else
    driver.launch(name or "")
  end
end

function leg(checkpoint, play)
  if stopped then return end
  legs_played = legs_played + 1
  if legs_played == driver.skipped_legs() then driver.launch(next_level) end
  if legs_played <= driver.skipped_legs() then return end

  local from = level()
  play()
  if checkpoint == "exit" then
    await("the next level", function() return level() ~= from and level() ~= "SceneChanger" end)
  else
    await("the checkpoint " .. checkpoint, function() return driver.claim_checkpoint(checkpoint, legs_played) end)
  end
  stopped = checkpoint == last_leg
end

function route(name, up_to)
  last_leg = up_to
  dofile(assert(package.searchpath(name, package.path)))
  if up_to and not stopped then fail("the route of %s has no leg '%s'", name, up_to) end
  last_leg, stopped = nil, false
end

-- Where the story goes on in a level that this build lacks, the game says so and shows the title.
function exit_to(name)
  if not built(name) then expect_error(name) end
  await_level(built(name) and name or "Titlescreen")
end

local launches = 0

function launch(play)
  launches = launches + 1
  if driver.launch_number() == launches then
    play()
    driver.finish()
  end
  if driver.launch_number() == 0 and not driver.run_launch(launches) then fail("launch %d failed, as told above", launches) end
end
