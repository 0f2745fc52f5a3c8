-- Steps that the skullberry level's route and its other scripts share.
local skullberry = {}

-- Where the balls of pulp leave from: the skullberry's mouth, which turns and bobs with its head.
local function mouth()
  local m = object("TransformHelper")
  return m.x, m.y
end

-- What the skullberry aims at: his glowing head, wherever his body carries it.
local function head()
  local h = object("GlimkinSpider_4_04B/Helpers/HeadHelper")
  return h.x, h.y
end

local function length(x, y) return math.sqrt(x * x + y * y) end

-- How far a point lies off the line from the mouth through (tx, ty), and how far along it.
local function off_line(tx, ty, x, y)
  local mx, my = mouth()
  local dx, dy = tx - mx, ty - my
  local l = length(dx, dy)
  dx, dy = dx / l, dy / l
  local px, py = x - mx, y - my
  return math.abs(px * dy - py * dx), px * dx + py * dy
end

local function standing() return not locked() and object("Glimkin").animation ~= "walk" end

-- Towards a point as far as the screen shows it, again and again as the camera follows him, until he stands there or
-- as near as he can get. Where the screen is narrow that takes several stops; when the skullberry lurches meanwhile, he
-- steps out of the ball's way first, and then goes on.
function skullberry.go(x, y)
  for _ = 1, 10 do
    local shown, margin = view(), 1.2
    local tx = math.min(math.max(x, shown.min.x + margin), shown.max.x - margin)
    local ty = math.min(math.max(y, shown.min.y + margin), shown.max.y - margin)
    tap(tx, ty)
    wait(0.5)
    wait_until(function() return standing() or skullberry.retching() end, 40)
    if skullberry.retching() then
      skullberry.dodge()
      skullberry.until_the_ball_is_gone()
    elseif tx == x and ty == y then
      return
    end
  end
end

-- From the opening to the spider's body: the head keeps still on its ledge until the spider has stopped under the
-- end of it, and then rolls off onto it.
function skullberry.into_the_spiders_body()
  skullberry.checkpoint("AfterStartSequence", 60)
  skullberry.roll_to_the_edge()
  skullberry.drop_onto_the_spider()
end

local function awake() return object("Skullberry").isActive end

-- The skullberry wakes when he comes within 9 of it: he walks onto the soil beyond the cocooned can, and watches it
-- laugh. Its first ball after that comes some seconds later, wherever he stands, and the next at once while he is
-- near: what comes next must take him off this spot.
function skullberry.wake_the_plant()
  local plant = object("Skullberry")
  tap(plant.x + 6, -11.6)
  wait_until(function() return locked() or awake() end, 30)
  shot("the_skullberry_wakes")
  wait_until(awake, 20)
  idle()
end

-- Where the targets are hit: the middle of the barrel's sack and of its trampoline, the bathtub, the moth-dog.
function skullberry.barrel_sack()
  local barrel = object("Barrel")
  return barrel.x, barrel.y + 2.3
end
function skullberry.trampoline()
  local barrel = object("Barrel")
  return barrel.x, barrel.y - 5.7
end
function skullberry.bathtub()
  local tub = object("Bathtub")
  return tub.x, tub.y
end
function skullberry.moth_dog()
  local dog = object("Devirez")
  return dog.x, dog.y
end

-- He stands with his head beyond (tx, ty) on the line from the mouth, so that the next ball meets that first, and
-- waits until `hit()` says that it has. A place on the line that he can walk to is found by trying further out along
-- it; once there, his head's own offset from his feet is measured and the place is set right.
function skullberry.draw_a_shot_onto(tx, ty, hit, beyond)
  local mx, my = mouth()
  local dx, dy = tx - mx, ty - my
  local l = length(dx, dy)
  dx, dy = dx / l, dy / l
  local ox, oy = 0, -1.4
  for _ = 1, 3 do
    local k = beyond or 3
    local x, y = tx + dx * k - ox, ty + dy * k - oy
    while off_walkable(x, y) ~= 0 and k < 20 do
      k = k + 0.25
      x, y = tx + dx * k - ox, ty + dy * k - oy
    end
    skullberry.go(x, y)
    local hx, hy = head()
    local body = object("Glimkin")
    ox, oy = hx - body.x, hy - body.y
    if off_line(tx, ty, hx, hy) < 0.4 then break end
  end
  wait_until(hit, 40)
end

-- The skullberry has fixed its aim on him: it is retching, and the ball comes along the line that it aimed.
function skullberry.retching()
  return object("Skullberry").animation == "vomit_start"
end

-- Off the line of the coming ball by more than 1.5. On the panes a few steps across the line do; on the soil, which
-- the line runs along, he goes up or down the strip of soil: away from where the plant aimed (its face shows it), or
-- where it aimed at him as he stood, the way that has more room.
function skullberry.dodge()
  local body = object("Glimkin")
  local hx, hy = head()
  local mx, my = mouth()
  local dx, dy = hx - mx, hy - my
  local l = length(dx, dy)
  if body.y < -10.6 then
    local aim = object("Vomit").dir
    local off = aim.x ~= 0 and hy - (my + aim.y / aim.x * (hx - mx)) or 0
    local up = off > 0.3 or (off > -0.3 and body.y < -13.1)
    tap(body.x, up and -10.9 or -15.3)
  else
    tap(body.x + 3 * dy / l, body.y - 3 * dx / l)
  end
  wait_until(function() return object("Vomit").state == "Hidden" end, 10)
end

-- Waits out the skullberry's next ball where he is, stepping out of its way as it comes.
function skullberry.dodge_the_next_ball(limit)
  wait_until(skullberry.retching, limit or 30)
  skullberry.dodge()
end

function skullberry.checkpoint(name, limit)
  wait_until(function() return contains(checkpoints(), name) end, limit)
end

-- Where the spider stops under the ledge's edge.
function skullberry.fall_point() return object("SpiderFallPointHelper").x end

-- The head rolls left along the ledge out of the pot and stops short of the edge, still.
function skullberry.roll_to_the_edge()
  idle()
  tap(7.4, -5.8)
  wait_until(function()
    local head = object("Glimkin")
    return math.abs(head.x - 7.4) < 0.8 and math.abs(head.y + 5.8) < 0.3
  end, 20)
  wait(0.5)
end

-- Whether the spider stands still, and where.
function skullberry.spider_stands_at(x)
  local before = object("Spider").x
  wait(0.1)
  local now = object("Spider").x
  return math.abs(now - before) < 0.001 and (not x or math.abs(now - x) < 0.01)
end

-- He waits, keeping still so that the spider's pause runs down, until it stops under the edge; then he rolls over the
-- edge onto it. It dies, and his head crawls into its body.
function skullberry.drop_onto_the_spider()
  local fall = skullberry.fall_point()
  wait_until(function() return skullberry.spider_stands_at(fall) end, 180)
  tap(fall - 1, -12)
  skullberry.checkpoint("SpiderKilledByGlimkin", 20)
  idle()
end

-- The spider's body is the one he moves now.
function skullberry.in_the_spider_body()
  local body = object("GlimkinSpider_4_04B")
  return body ~= nil and body.active and object("Glimkin").x == body.x and object("Glimkin").y == body.y
end

function skullberry.on_glass() return object("Ground").state == "OnTheGlass" end

-- The barrel in the net, the faucet and the watering can.

local function saved(name) return contains(checkpoints(), name) end

-- Across the room to a thing, on whichever surface it is, and a tap on it.
function skullberry.visit(name)
  idle()
  if not object(name).on_screen then
    local thing = object(name)
    skullberry.go(thing.x, thing.y)
  end
  tap(name)
  wait(0.5)
  idle()
end

-- Waits until the next ball has flown and splashed.
function skullberry.until_the_ball_is_gone()
  local flown = false
  wait_until(function()
    local state = object("Vomit").state
    flown = flown or state == "FlyToTarget"
    return flown and state == "Hidden"
  end, 20)
end

-- What takes long near the plant waits for its next ball to go by: as it is spat he steps off its line, and acts once
-- it has splashed, which leaves him the most time before the one after. On the soil the line runs nearly flat: he waits
-- low on the soil and steps up across it, though not so far up that the step becomes a jump onto the panes.
function skullberry.between_shots(act)
  -- A ball that the plant is already winding up for he lets by where he is, stepping out of its way; he goes down in
  -- the quiet after it, and waits for a wind-up that sees him there.
  if contains({"prepare_start", "prepare_loop", "vomit_start"}, object("Skullberry").animation) then
    skullberry.dodge_the_next_ball(10)
    skullberry.until_the_ball_is_gone()
  end
  local function go_down()
    tap(object("Glimkin").x, math.max(-14.6, view().min.y + 1.3))
    wait(0.3)
    wait_until(standing, 10)
  end
  local function wound_up() return object("Skullberry").animation == "prepare_loop" end
  go_down()
  -- On the soil, where its balls come along the ground, its first after a continue waits until he has seen it: when
  -- none comes in its longest pause, he walks along the soil until it shows.
  for _ = 1, 40 do
    if wound_up() then break end
    wait(0.5)
  end
  if not wound_up() and not skullberry.on_glass() and not object("TransformHelper").on_screen then
    skullberry.go(object("TransformHelper").x + 8, -12.3)
    go_down()
  end
  wait_until(wound_up, 40)
  wait_until(skullberry.retching, 40)
  local x = object("Glimkin").x + 1.5
  for _ = 1, 4 do
    if object("Glimkin").y > -12.6 then break end
    tap(x, -11.5)
    wait(0.15)
  end
  skullberry.until_the_ball_is_gone()
  act()
end

-- A walk across the room in the quiet after a ball, which it dodges: the next comes no sooner than the plant's pause.
local function after_the_next_ball(act)
  if skullberry.on_glass() then
    skullberry.dodge_the_next_ball(40)
    act()
  else
    skullberry.between_shots(act)
  end
end

-- Down onto the soil and along it to that x, in the quiet after a ball.
function skullberry.walk_quietly_to(x)
  after_the_next_ball(function() skullberry.go(x, -12.3) end)
end

-- His head beyond a target, reached in the quiet after a ball.
function skullberry.shoot_at(tx, ty, hit)
  after_the_next_ball(function() skullberry.draw_a_shot_onto(tx, ty, hit) end)
end

-- A ball at the sack drops the barrel onto the trampoline, and one at the trampoline drops it through to the soil. The
-- camera goes to look at each fall.
function skullberry.bring_the_barrel_down()
  idle()
  if object("Barrel").state == "HangOnTheNet" then
    local x, y = skullberry.barrel_sack()
    local seen = false
    skullberry.shoot_at(x, y, function()
      if not seen and skullberry.retching() then
        seen = true
        shot("the_sack_in_the_line")
      end
      return object("Barrel").state ~= "HangOnTheNet"
    end)
    wait(3.2)
    shot("the_barrel_on_the_trampoline")
    wait_until(function() return object("Barrel").onTrampoline or saved("BarrelOnGround") end, 20)
    idle()
  end
  local x, y = skullberry.trampoline()
  skullberry.shoot_at(x, y, function() return object("Barrel").state == "BarrelOnTheGround" end)
  wait(0.8)
  shot("the_barrel_on_the_soil")
  wait_until(function() return saved("BarrelOnGround") end, 10)
  idle()
end

-- A ball at the bathtub turns straight down onto the cocoon under it, which melts away; he takes the can.
function skullberry.take_the_can()
  idle()
  if object("WateringCan").state == "Cocoon" then
    local x, y = skullberry.bathtub()
    skullberry.shoot_at(x, y, function() return object("WateringCan").state ~= "Cocoon" end)
    shot("the_cocoon_melts")
  end
  wait_until(function() return object("WateringCan").state == "WateringCan" end, 10)
  -- The can sends him nowhere from the panes: he gets down onto the soil beside it first.
  local can = object("WateringCan")
  skullberry.walk_quietly_to(can.x + 3)
  skullberry.between_shots(function() skullberry.visit("WateringCan") end)
  wait_until(function() return saved("WateringCanTaken") end, 10)
end

-- From the soil he knocks the faucet out of its pipe, and picks it up where it fell.
function skullberry.take_the_faucet()
  idle()
  skullberry.between_shots(function() skullberry.visit("Faucet") end)
  expect(object("Faucet").onGround, true)
  shot("the_faucet_knocked_out")
  skullberry.visit("Faucet")
  wait_until(function() return saved("FaucetTaken") end, 10)
end

-- He looks into the lying barrel, fits the faucet to it and fills the can from it; that takes him back out.
function skullberry.fill_the_can()
  idle()
  skullberry.between_shots(function() skullberry.visit("Barrel") end)
  expect(subroom(), "Subroom_A_Barrel")
  shot("into_the_barrel")
  use("Faucet", "Barrel")
  idle()
  shot("the_faucet_fitted")
  use("WateringCan", "Barrel")
  wait_until(function() return saved("FillWateringCan") end, 20)
  idle()
  expect(subroom(), "Subroom_Main")
end

-- The full can poured on the skullberry kills it.
function skullberry.water_the_skullberry()
  idle()
  skullberry.between_shots(function()
    skullberry.go(-1.5, -12.3)
    -- A narrow screen shows the plant only from nearer.
    if not object("Skullberry").on_screen then skullberry.go(object("Skullberry").x + 8.8, -12.3) end
    use("WateringCan", "Skullberry")
  end)
  until_playing("Skullberry", "death_start", 20)
  shot("the_skullberry_dies")
end

return skullberry
