-- Getting about the kitchen alive. It goes by where the chicken is, which way it faces and what it is doing.

local kitchen = {}

local LEFT_MARK, RIGHT_MARK = -30, 30
-- Rounded against him.
local BOY_SPEED, PATROL_SPEED, RUN_SPEED = 3.6, 1.55, 3.1
local SIGHT, BITE, SHORTEST_WAIT = 12, 5, 5

local function boy_x() return object("Glimkin").x end
local function x_of(name) return object("Subroom_Main/Items/" .. name).x end
local function sign(x) return x < 0 and -1 or 1 end
local function walk_time(from, to) return math.abs(to - from) / BOY_SPEED end

function kitchen.chicken() return object("Chicken") end
function kitchen.until_chicken(state) wait_until(function() return kitchen.chicken().state == state end) end
function kitchen.hidden() return object("HideManager").gkHidden end

local function charge_time(gap, running)
  local unseen = running and 0 or math.max(gap - SIGHT, 0)
  return unseen / PATROL_SPEED + (gap - unseen - BITE) / RUN_SPEED
end

-- The least time for which he could stand at x.
local function safe_time(x)
  local chicken = kitchen.chicken()
  local gap = math.abs(x - chicken.x)
  if chicken.state == "Wait" then
    return chicken.firstTimeWaiting and gap > SIGHT + 1 and math.huge or charge_time(gap)
  elseif chicken.state ~= "Patrol" or sign(x - chicken.x) == chicken.patrolDirection then
    return charge_time(gap, chicken.state ~= "Patrol")
  end
  local mark = chicken.patrolDirection < 0 and LEFT_MARK or RIGHT_MARK
  local back = math.abs(mark - x)
  return math.abs(mark - chicken.x) / PATROL_SPEED + (back > SIGHT and SHORTEST_WAIT or 0) + charge_time(back)
end

local function on_his_side(x)
  local chicken = kitchen.chicken().x
  return sign(x - chicken) == sign(boy_x() - chicken) and math.abs(x - chicken) > 2
end

-- The hiding place that he can get to from x with the most time to spare, of those that are near.
local function refuge_from(x)
  local places = {"TrashCan", "Door"}
  if object("PigHead").state == "Open" then table.insert(places, "PigHead") end
  if object("Fridge").state == "ToHide" then table.insert(places, "Fridge") end
  local best, best_score
  for _, place in ipairs(places) do
    local way = walk_time(x, x_of(place))
    local spare = on_his_side(x_of(place)) and safe_time(x_of(place)) - way or -100
    local score = math.min(spare, 2) * 100 - way
    if not best or score > best_score then best, best_score = place, score end
  end
  return best
end

-- Whether he can go to x, be busy there for some seconds, and still get away.
function kitchen.is_clear(x, seconds)
  local chicken = kitchen.chicken()
  local way = 2 + walk_time(boy_x(), x)
  return (chicken.state == "Wait" or chicken.state == "Patrol") and on_his_side(x) and on_his_side(boy_x())
      and safe_time(boy_x()) > 3 and safe_time(x) > way + seconds + 2
end

local function step_towards(x)
  local shown = view()
  if not locked() then tap(math.min(math.max(x, shown.min.x + 3), shown.max.x - 3), -5.2) end
  wait(0.2)
end

-- Walks until the thing can be tapped. `give_up` is asked at every step.
function kitchen.come_near(name, give_up)
  wait_until(function()
    if give_up and give_up() then return true end
    if not locked() and object(name).on_screen and math.abs(x_of(name) - boy_x()) < 11 then return true end
    step_towards(x_of(name))
  end)
end

function kitchen.hide(place)
  place = place or refuge_from(boy_x())
  wait_until(function()
    if kitchen.hidden() then return true end
    kitchen.come_near(place, function() return kitchen.hidden() or game_over() end)
    assert(not game_over(), "the chicken got him on his way to " .. place)
    if not kitchen.hidden() and not locked() then tap(place) end
    wait(0.3)
  end)
  wait_until(function() return not locked() end)
end

function kitchen.leave_hiding()
  if not kitchen.hidden() then return end
  tap(boy_x(), -4.5)
  wait_until(function() return not kitchen.hidden() and not locked() end)
end

-- It stands in the way until it has noticed him for the first time.
function kitchen.provoke()
  kitchen.leave_hiding()
  wait_until(function()
    if locked() or kitchen.chicken().state ~= "Wait" then return true end
    step_towards(kitchen.chicken().x)
  end)
end

-- Keeps him alive until there is time to deal with a thing, and brings him within sight of it.
function kitchen.sneak_to(name, seconds)
  wait_until(function()
    if locked() then return false end
    if kitchen.is_clear(x_of(name), seconds) then return true end
    local chicken = kitchen.chicken()
    if chicken.state == "Wait" and chicken.firstTimeWaiting then
      kitchen.provoke()
    elseif not kitchen.hidden() then
      kitchen.hide()
    end
  end, 400)
  kitchen.leave_hiding()
  kitchen.come_near(name)
end

function kitchen.look_into(name, close_up, seconds)
  if subroom() ~= close_up then
    kitchen.sneak_to(name, seconds)
    tap(name)
    until_in(close_up)
  end
  idle()
end

-- He is safe in there, and waits until the chicken has gone by.
function kitchen.leave_fridge()
  if subroom() ~= "Subroom_C_Fridge" then return end
  wait_until(function() return kitchen.is_clear(boy_x(), 3) or kitchen.chicken().firstTimeWaiting end, 200)
  leave_close_up()
end

-- From the baked cake: he opens the oven and hides, the chicken eats the cake and dies of it, and he eats the chicken.
-- It ends with him back in the kitchen, at rest.
function kitchen.eat_the_chicken()
  idle()
  kitchen.sneak_to("Oven", 3)
  tap("Oven")
  wait_until(function() return object("Oven").state == "Opened" end)
  -- He runs off while the door is still opening: the chicken goes for the cake all the same.
  kitchen.hide("TrashCan")
  kitchen.until_chicken("Dead"); idle()
  tap("Chicken")
  wait_until(function() return kitchen.chicken().state == "Eaten" and subroom() == "Subroom_Main" end); idle()
end

return kitchen
