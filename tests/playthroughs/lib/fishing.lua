-- Steps that the fishing level's route and its other scripts share.
local fishing = {}

local function radish(i) return object("Radish" .. i) end

-- The radishes out of the tree and not yet eaten: flying, or on their way back to the field.
function fishing.flying()
  local free = {}
  for i = 1, 5 do
    local state = radish(i).state
    if state ~= "NotUsed" and state ~= "Dry" and state ~= "EatInProgress" then free[#free + 1] = "Radish" .. i end
  end
  return free
end

-- A radish on its way into the frog's mouth: the meal that it starts stops the dog wherever he is flying.
local function meal_coming()
  for i = 1, 5 do
    if radish(i).state == "EatInProgress" then return true end
  end
  return object("Frog").state == "EatRadish"
end

-- A drink at the pond: one more radish at the next pee. Should something stop the dog on his way, as a meal does, the
-- player taps the water again.
function fishing.drink()
  for _ = 1, 3 do
    go_to("WaterDrink")
    local still, last = 0, nil
    wait_until(function()
      local dog = object("Glimkin")
      if dog.animation == "drink" then return true end
      if last and not locked() and math.abs(dog.x - last.x) < 1e-3 and math.abs(dog.y - last.y) < 1e-3 then
        still = still + 1
      else
        still = 0
      end
      last = {x = dog.x, y = dog.y}
      return still > 30
    end, 20)
    if object("Glimkin").animation == "drink" then break end
  end
  expect(object("Glimkin").animation, "drink")
  idle()
end

-- The dog pees on the first tree, which then grows the radishes that the drinks have earned.
function fishing.pee()
  go_to("Tree1")
  wait_until(function() return object("Glimkin").animation == "pee_loop" end, 20)
  idle(60)
end

local function mouth()
  local frog = object("Frog")
  -- The frog's helper is no object of its own name: its mouth is where its eating takes the radish.
  return frog.x - 0.8, frog.y + 1.7
end

local function clamp(value, low, high) return math.min(math.max(value, low), high) end

-- The way from a point through a radish, as a unit vector.
local function away_from(r, tx, ty)
  local dx, dy = r.x - tx, r.y - ty
  local length = math.sqrt(dx * dx + dy * dy)
  return dx / length, dy / length
end

local function in_field(x, y) return clamp(x, -15.7, 15.7), clamp(y, 3.6, 13.6) end

-- Whether the way from the dog to (x, y) passes near enough to the radish to scare it.
local function passes_near(r, x, y)
  local dog = object("Glimkin")
  local vx, vy = x - dog.x, y - dog.y
  local along = clamp(((r.x - dog.x) * vx + (r.y - dog.y) * vy) / math.max(vx * vx + vy * vy, 1e-6), 0, 1)
  local px, py = dog.x + vx * along - r.x, dog.y + vy * along - r.y
  return px * px + py * py < 3.8 * 3.8
end

-- In hops that stay on screen, as the camera follows the dog. Where a tap lands on something else, such as the boat,
-- the dog flies there instead, and the next hop sets that right.
local nudges = {{0, 0}, {0, -1}, {1, 0}, {-1, 0}, {0, 1}, {1.5, -1}, {-1.5, 1}, {0, 2.5}}

local function fly_to(x, y)
  local nudge = 1
  for _ = 1, 8 do
    local dog = object("Glimkin")
    if math.abs(dog.x - x) < 0.6 and math.abs(dog.y - y) < 0.6 then return end
    local hx, hy = in_field(dog.x + clamp(x - dog.x, -10, 10) + nudges[nudge][1], dog.y + clamp(y - dog.y, -5, 5) + nudges[nudge][2])
    -- Never on the frog, which a tap would bark at.
    local frog = object("Frog")
    local fx, fy = hx - frog.x, hy - (frog.y + 2)
    local reach = 3.4
    if fx * fx + fy * fy < reach * reach then
      local length = math.max(math.sqrt(fx * fx + fy * fy), 0.1)
      hx, hy = in_field(frog.x + fx / length * reach, frog.y + 2 + math.abs(fy) / length * reach)
    end
    -- Never on the signboard either, which a tap would open.
    if hx < -13.8 and hy < 7.6 then hx = -13.8 end
    tap(hx, hy)
    wait(0.3)
    idle()
    leave_close_up()
    dog = object("Glimkin")
    -- A tap on a tree or the boat takes the dog there instead: a little beside it, the air is free.
    if math.abs(dog.x - hx) > 0.6 or math.abs(dog.y - hy) > 0.6 then nudge = nudge % #nudges + 1 end
  end
end

-- As a slow hand would: the dog flies round a radish, well clear of it, to its far side from the point, and then
-- towards it, so that it flees straight at the point. Done when `done(radish)` says so.
local function drive(name, tx, ty, done, limit)
  local pushes, rounded = 0, false
  wait_until(function()
    local r = object(name)
    if done(r) then return true end
    if r.state ~= "Flying" or locked() then return false end
    local ux, uy = away_from(r, tx, ty)
    local fx, fy = in_field(r.x + ux * 6, r.y + uy * 6)
    if passes_near(r, fx, fy) and not rounded then
      -- Round it on the dog's side, across the line, unless the field's edge leaves no room there: a dog that skims a
      -- radish from below at the top of the field scares it out of the field.
      local dog = object("Glimkin")
      local side = ((dog.x - r.x) * -uy + (dog.y - r.y) * ux) < 0 and -1 or 1
      local function cramped(s)
        local x, y = r.x - uy * 6 * s, r.y + ux * 6 * s
        local cx, cy = in_field(x, y)
        return math.abs(cx - x) + math.abs(cy - y)
      end
      if cramped(side) > 1 and cramped(-side) < cramped(side) then side = -side end
      fly_to(in_field(r.x - uy * 6 * side, r.y + ux * 6 * side))
      rounded = true
      return false
    end
    rounded = false
    fly_to(fx, fy)
    r = object(name)
    if r.state ~= "Flying" then return false end
    pushes = pushes + 1
    ux, uy = away_from(r, tx, ty)
    fly_to(in_field(r.x + ux * 1.5, r.y + uy * 1.5))
    wait(2.5)
    return false
  end, limit or 120)
  return pushes
end

-- Into the frog's mouth, or until the frog is full.
function fishing.herd(name, limit)
  local mx, my = mouth()
  return drive(name, mx, my, function(r)
    return r.state == "EatInProgress" or r.state == "NotUsed" or object("Frog").radishCount > 3
  end, limit)
end

-- Into the pond, where it drowns.
function fishing.drown(name, limit)
  return drive(name, -7, 1.5, function(r) return r.state == "InWater" or object("Fish").state ~= "Idle" end, limit)
end

-- Herds radishes to the frog, drinking and peeing for more, until it has eaten that many.
function fishing.feed_frog(count)
  while object("Frog").radishCount < count do
    -- A radish still flying into the mouth is as good as eaten: wait for that meal before anything else.
    wait_until(function() return not meal_coming() and not locked() end, 30)
    local free = fishing.flying()
    if object("Frog").radishCount >= count then
      break
    elseif #free == 0 then
      if not object("Tree1").tappable then fishing.drink() end
      fishing.drink()
      fishing.pee()
    else
      fishing.herd(free[1])
      -- The frog stops the dog while it eats: the next step waits for the meal, which may have been another radish's.
      wait_until(function() return not meal_coming() and not locked() end, 30)
    end
  end
end

-- Once the worm is at rest and can be tapped again, the dog barks at it, down in the burrow while it is underground,
-- and it crawls on to that stage.
function fishing.bark_at_the_worm(stage)
  wait_until(function() return object("Earthworm").tappable and object("Earthworm").state == "Idle" end, 40)
  idle()
  approach("Earthworm")
  tap("Earthworm")
  wait_until(function() return object("Earthworm").walkStage == stage end, 40)
end

return fishing
