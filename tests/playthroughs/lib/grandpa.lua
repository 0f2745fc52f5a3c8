-- The steps of the grandfather's level, shared by its route and its other scripts.
--
-- Who writes which: the boss room's flow (the opening, the decoy's start and end, the dog taking the head, the way in
-- and back, the end) is the level's own; the attacks and the knob are the grandfather's; the tour, the teeth and the
-- torches are the inside's; the lungs, the pipes, the blower, the suck monster and the moths are the lungs'; the
-- intestines, the heart and its gate are the gut's; the ear, the sausage, the lake and the pill are the acid's; the
-- tongue fight is the tongue's.
local grandpa = {}

-- Waits, tapping nothing, until the checkpoint has been written.
function grandpa.checkpoint(name, limit)
  wait_until(function() return contains(checkpoints(), name) end, limit or 60)
end

-- A continue after a death inside the body: back at the hub's inner circle, and the game goes on.
function grandpa.continue_at_the_hub()
  start("5_05B_PossessedGrandpa")
  idle()
  expect(checkpoints()[1], "GlimkinAlwaysSave_InsideHub")
  expect(subroom(), "Subroom_A_Inside")
  expect(game_over(), false)
end

-- From a new game to past the teeth on the first trip inside: the decoy, the dog with the head, the valve, the tour.
function grandpa.first_time_inside()
  grandpa.watch_the_decoy()
  grandpa.the_dog_takes_the_head()
  grandpa.checkpoint("ReturnFromDecoy", 30)
  grandpa.open_his_mouth()
  grandpa.go_inside()
  grandpa.watch_the_tour()
  grandpa.pass_the_teeth()
end

-- The boss room --------------------------------------------------------------------------------------------------

-- The boy comes in sad in the dark; the dog flies in after him and brakes at his side; he cheers up and waves.
function grandpa.watch_the_opening()
  wait(1)
  shot("the_boy_comes_in")
  idle()
  shot("the_boss_room")
end

-- He goes up to his grandfather, and the decoy plays: a jolly figure, a small running boy, a transformation.
function grandpa.watch_the_decoy()
  idle()
  tap("Grandpa2")
  until_in("Subroom_B_Decoy", 20)
  expect(locked(), true)
  until_playing("BackgroundActor", "happy_loop", 5)
  wait(1.5)
  shot("the_decoy")
  until_playing("BackgroundActor", "transform", 20)
  expect(object("GlimkinActor").animation, "scared")
  wait(2)
  shot("the_decoy_transformed")
  until_in("Subroom_Main", 20)
end

-- The grandfather screams, the boy is afraid, the dog catches his head, and his body runs about headless. The
-- grandfather falls asleep.
function grandpa.the_dog_takes_the_head()
  until_playing("GlimkinDevirez_5_05B", "catch_head")
  shot("the_dog_catches_the_head")
  wait_until(function() return contains(checkpoints(), "ReturnFromDecoy") end, 20)
  idle()
  shot("the_dog_has_the_head")
end

-- The knob in his back, while he sleeps: the dog turns it, his jaw falls open, and he takes taps. (The grandfather's.)
function grandpa.open_his_mouth()
  wait_until(function()
    local knob = object("GrandpaKnob")
    return knob.state == "TurnOn" and knob.tappable and object("Grandpa2").animation == "evil_sleep" and not locked()
  end, 120)
  tap("GrandpaKnob")
  wait_until(function() return object("Grandpa2").tappable end, 20)
  idle()
end


-- The dog flies to his open mouth and drops the head in.
function grandpa.go_inside()
  idle()
  tap("Grandpa2")
  until_in("Subroom_A_Inside", 30)
end

-- Where the dog flies while he attacks: high under the ceiling, clear of what he sucks in low, and as far from his mouth
-- as the room lets it.
local kHigh = 9.5
local kWall = 16

local function dog() return object("Glimkin") end
local function mouth() return object("Grandpa2/Helpers/MouthHelper") end
-- A tap in the air, as near that point as the screen shows, and below the bag's bar, which opens over the top of it.
local function fly(x, y)
  local shown = view()
  local function within(v, lo, hi) return math.max(lo, math.min(hi, v)) end
  tap(within(math.max(-kWall, math.min(kWall, x)), shown.min.x + 2.4, shown.max.x - 0.8),
      within(y, shown.min.y + 0.8, shown.max.y - 3.2))
end
grandpa.fly = fly

-- He has stopped under the dog and is about to breathe fire up at it: out of the column, sideways, away from the wall.
local function dodge_the_fire()
  local d = dog()
  local side = d.x > 0 and -1 or 1
  fly(d.x + side * 5, kHigh)
  wait_until(function() return math.abs(dog().x - mouth().x) > 3 end, 3)
end

-- A great suck: the dog keeps flying away from his mouth, tapping again each time the pull stops it.
local function flee_the_suck()
  while object("Grandpa2").greatSuckInProgress do
    if game_over() then error("the grandfather has sucked the dog in") end
    local d, m = dog(), mouth()
    local dx, dy = d.x - m.x, d.y - m.y
    local length = math.sqrt(dx * dx + dy * dy)
    fly(d.x + dx / length * 4, math.min(kHigh + 1, d.y + dy / length * 4))
    wait(0.1)
  end
end

-- The dog flies up under the ceiling and stays there, as a player would who does not see what is coming.
function grandpa.hover_high()
  wait_until(function() return not locked() end, 30)
  for _ = 1, 10 do
    if dog().y > kHigh - 1 then return end
    fly(dog().x, kHigh)
    wait(0.6)
  end
end

-- The dog hangs low before his chest, where he draws in what flies near his mouth when he stops.
function grandpa.hang_low_before_him()
  wait_until(function() return not locked() end, 30)
  local m = mouth()
  for _ = 1, 10 do
    local d = dog()
    if math.abs(d.x - (m.x - 3)) < 0.5 and math.abs(d.y - (m.y - 2.5)) < 0.5 then return end
    fly(m.x - 3, m.y - 2.5)
    wait(0.6)
  end
end

-- In the first great suck of his second attack, which he draws in the middle of the room, the dog keeps flying away
-- from his mouth until the suck is nearly over, and then darts across before his mouth, high above the line: the suck
-- has it near for a moment, and it is out of the hold again as the suck ends.
function grandpa.slip_past_his_mouth()
  local centre = object("CenterPositionHelper")
  wait_until(function() return object("Grandpa2").isAttacking and not locked() end, 60)
  local m = mouth()
  local height = m.y + 5.6
  for _ = 1, 20 do
    if object("Grandpa2").greatSuckInProgress then break end
    fly(centre.x - 6.5, height)
    wait(0.3)
  end
  wait_until(function() return object("Grandpa2").greatSuckInProgress2 end, 10)
  local pull = now()
  -- Away from his mouth, a tap each time the pull stops the flight.
  while now() - pull < 1.75 do
    local d = dog()
    fly(d.x - 3, height)
    wait(0.1)
  end
  wait_until(function() return math.abs(dog().speed - 6.4) < 0.01 end, 2)
  fly(mouth().x + 12, height)
end

-- Back in the boss room he wakes and attacks: three approaches, three great sucks, or eleven approaches with two great
-- sucks, by the attack level. The dog keeps high and flies out of each column of fire, and keeps flying away from
-- each great suck. (The grandfather's.)
function grandpa.survive_the_attack()
  wait_until(function() return object("Grandpa2").isAttacking end, 60)
  while object("Grandpa2").isAttacking do
    if game_over() then error("the grandfather has killed the dog") end
    local him, d = object("Grandpa2"), dog()
    if him.greatSuckInProgress then
      flee_the_suck()
    elseif him.animation == "evil_walk_reverse" or him.animation == "evil_fire" then
      if math.abs(d.x - mouth().x) < 3 then dodge_the_fire() end
    elseif d.y < kHigh - 1 and not locked() then
      fly(d.x, kHigh)
    end
    wait(0.1)
  end
  idle()
end

-- He bursts into meat and blood, and the story goes on in the epilogue.
function grandpa.watch_the_end()
  until_in("Subroom_Main", 60)
  until_playing("Grandpa2", "evil_explosion_loop", 20)
  wait(3)
  shot("he_bursts")
  until_playing("Grandpa2", "evil_explosion_end", 20)
  shot("his_end")
  expect(locked(), true)
end

-- Inside ---------------------------------------------------------------------------------------------------------

-- The head rolls until it is within `reach` of x, tapping the floor ahead of it as far as the screen shows; it falls
-- where the floor ends. With `above`, the taps go that far over the head, clear of what stands on the floor there.
function grandpa.roll_to(x, reach, above)
  wait_until(function()
    local head = object("GlimkinRollInside_A_5_05B")
    if math.abs(head.x - x) < (reach or 0.8) then return true end
    if not locked() then
      local shown, margin = view(), 1.5
      tap(math.min(math.max(x, shown.min.x + margin), shown.max.x - margin), head.y + (above or 0))
    end
    wait(0.4)
  end, 90)
end

-- From the mouth's end, past the teeth, the head falls down the gullet onto the hub, where the lungs are, and rolls
-- on to the hub's inner circle.
function grandpa.drop_down_the_gullet()
  if object("GlimkinRollInside_A_5_05B").y > 5 then grandpa.roll_to(object("CheckpointHub").x, 1) end
  wait_until(function() return object("GlimkinRollInside_A_5_05B").y < 2 end, 10)
  idle()
end

-- A blow (the small lung's or a pipe's) catches the head, lifts it and lets it hover: the player presses on the
-- side it is to be thrown to, and it lands there. A blow that dies before he presses lets the head fall back, and the
-- next one takes it up again.
function grandpa.ride_the_wind(wind, side)
  for _ = 1, 4 do
    wait_until(function() return object(wind).inWind end, 20)
    wait_until(function() return not locked() or not object(wind).inWind end, 5)
    if object(wind).inWind then
      shot("the_head_hovering_over_" .. wind)
      local head = object("Glimkin")
      tap(head.x + side * 3, head.y)
    end
    wait_until(function() return not object(wind).inWind end, 5)
    idle()
    if math.abs(object("Glimkin").x - object(wind).x) > 4 then return end
  end
  error("the wind of " .. wind .. " never threw the head")
end

-- The hints still to dream inside the body.
function grandpa.inside_hints()
  local hints = object("GlimkinRollInside_A_5_05B").dreamsOrder2
  expect(type(hints), "table")
  return hints
end

-- The first time only: the camera shows the heart, the lake, the gas, the lung barrier, the blower and the gate.
-- (The inside's.)
function grandpa.watch_the_tour()
  wait_until(function() return subroom() == "Subroom_A_Inside" end, 30)
  -- The heart, then the lake with its torch, the gas, and the blower by the gate.
  wait(5); shot("the_tour_heart")
  wait(3.5); shot("the_tour_lake")
  wait(4); shot("the_tour_gas")
  wait(4); shot("the_tour_blower")
  wait_until(function() return not locked() end, 40)
  shot("inside_the_mouth")
end

-- Past the teeth, whose pattern is the attack level, to the inner circle beyond them. (The inside's.)
--
-- He watches a round or two to learn when each tooth bites, then rolls from one spot that stays clear to the next, as
-- far left as a roll that keeps clear of every tooth as it starts down can take him, until he is past tooth 1.
local TEETH = 8
local ROLL_SPEED = 2.5      -- a little under the head's own, for the start and the stop
local CRUSH = 1.25          -- how near a tooth's middle it crushes, with a margin
local HOLD = 1.85           -- how near it holds the head while it is down
local MARGIN = 0.1          -- seconds, either side of a tooth's danger

-- The rounds of each attack level, as the teeth bite them: {time in the round, teeth}, and the round's length.
local function teeth_round(level)
  local bites = {}
  local function bite(at, ...) for _, tooth in ipairs({...}) do table.insert(bites, {at = at, tooth = tooth}) end end
  if level == 1 then
    bite(0, 1, 2, 5, 6); bite(3, 3, 4, 7, 8)
    return bites, 6
  elseif level == 2 then
    for i = 0, 7 do bite(0.55 * i, 8 - i) end
    return bites, 8 * 0.55
  elseif level == 3 then
    local t = 0
    for g = 0, 3 do
      local start = t
      for tooth = 8, 1, -1 do
        if tooth ~= 8 - 2 * g and tooth ~= 7 - 2 * g then bite(start + 0.15 * (8 - tooth), tooth) end
      end
      for tooth = 1, 8 do
        if tooth ~= 8 - 2 * g and tooth ~= 7 - 2 * g then bite(start + 1.2 + 2.5, tooth) end
      end
      t = start + 1.2 + 2.5 + 2
    end
    bite(t, 1, 2, 3, 4, 5, 6, 7, 8)
    return bites, t + 3
  else
    bite(0, 2, 4, 6, 8); bite(3, 1, 3, 5, 7); bite(6, 1, 2, 4, 5, 7, 8)
    return bites, 9
  end
end

local function teeth_playing()
  local tracks = object("Teeth").tracks or {}
  local playing = {}
  for tooth = 1, TEETH do playing[tooth] = tracks[tooth] == tostring(tooth) end
  return playing
end

-- Watches the teeth until their round is known: when each bite began, and how long a bite lasts, which gives their
-- pace. The phase is that of the round's first bite.
local function learn_the_teeth(level)
  local bites, round = teeth_round(level)
  local seen = {}
  local started, lengths = {}, {}
  local before = teeth_playing()
  local limit = now() + 2 * round + 6
  while now() < limit do
    wait(1 / 60)
    local playing = teeth_playing()
    for tooth = 1, TEETH do
      if playing[tooth] and not before[tooth] then
        started[tooth] = now()
        table.insert(seen, {at = now(), tooth = tooth})
      elseif before[tooth] and not playing[tooth] and started[tooth] then
        table.insert(lengths, now() - started[tooth])
      end
    end
    before = playing
    -- A phase that explains every bite seen so far, from enough of them.
    if #seen >= 8 and #lengths >= 2 then
      for _, candidate in ipairs(seen) do
        for _, b in ipairs(bites) do
          if b.tooth == candidate.tooth then
            local phase = candidate.at - b.at
            local fits = true
            for _, s in ipairs(seen) do
              local ok = false
              for _, p in ipairs(bites) do
                if p.tooth == s.tooth then
                  local off = (s.at - phase - p.at) % round
                  if off < 0.05 or off > round - 0.05 then ok = true end
                end
              end
              if not ok then fits = false break end
            end
            if fits then return {bites = bites, round = round, phase = phase, length = lengths[1]} end
          end
        end
      end
    end
  end
  error("the teeth's round was not to be read")
end

-- When each tooth is dangerous from now on: it crushes from its start until it hits the floor, and holds the head
-- from then until it rises.
local function dangers(teeth, from, to)
  -- The bite lasts 0.9 of the teeth's own time: it starts down at 0.25, is down at 0.35 and rises at 0.6.
  local unit = teeth.length / 0.9
  local list = {}
  local first = math.floor((from - teeth.phase) / teeth.round) - 1
  for k = first, first + math.ceil((to - from) / teeth.round) + 2 do
    for _, b in ipairs(teeth.bites) do
      local at = teeth.phase + k * teeth.round + b.at
      local crush = {at + 0.25 * unit - MARGIN, at + 0.35 * unit + MARGIN}
      local hold = {at + 0.25 * unit - MARGIN, at + 0.6 * unit + MARGIN}
      if hold[2] > from and crush[1] < to then table.insert(list, {tooth = b.tooth, crush = crush, hold = hold}) end
    end
  end
  return list
end

-- Whether the head, waiting at x until `leave` and rolling from there at ROLL_SPEED to `target`, and then lying there
-- until `stay`, keeps clear of every tooth: while it rolls no tooth may even hold it, and where it lies none may crush
-- it, wherever short of or past its stop it comes to rest.
local function clear_way(middles, list, x, leave, target, stay, from)
  local arrive = leave + math.abs(x - target) / ROLL_SPEED
  stay = stay or arrive
  from = from or now()
  local function near(t, m)
    if t < leave then return math.abs(x - m), CRUSH end
    if t > arrive then
      local lo, hi = target - 0.6, target + 0.3
      return (m < lo and lo - m) or (m > hi and m - hi) or 0, CRUSH
    end
    return math.abs(x + (target - x) * (t - leave) / (arrive - leave) - m), HOLD
  end
  for _, d in ipairs(list) do
    local m = middles[d.tooth]
    for t = math.max(d.hold[1], from), math.min(d.hold[2], stay), 0.05 do
      local dx, reach = near(t, m)
      local deadly = reach == HOLD or (t >= d.crush[1] and t <= d.crush[2])
      if deadly and dx < reach then return false end
    end
  end
  return true, arrive
end

local function head_x() return object("Glimkin").x end

-- Rolls the head to x through taps, each as far as the screen shows.
local function roll_head_to(x)
  local shown = view()
  local tx = math.min(math.max(x, shown.min.x + 1), shown.max.x - 1)
  tap(tx, object("Glimkin").y)
end

-- The moments worth setting off at: now, and just after each tooth rises.
local function departures(list, from, to)
  local times = {from + 0.05}
  for _, d in ipairs(list) do
    if d.hold[2] > from and d.hold[2] < to then table.insert(times, d.hold[2] + 0.02) end
  end
  table.sort(times)
  return times
end

-- The first roll from x, at `from` or later, to the farthest of `stops` left of x that it can reach clear of the
-- teeth, where it can also lie clear until a further roll sets off: {target, leave, arrive}, or nil.
local function next_roll(middles, list, stops, past, x, from, horizon, depth)
  for _, target in ipairs(stops) do
    if target < x - 0.5 then
      for _, leave in ipairs(departures(list, from, from + horizon)) do
        local ok, arrive = clear_way(middles, list, x, leave, target, nil, from)
        if ok then
          if target == past then return {target = target, leave = leave, arrive = arrive} end
          if depth > 0 then
            local on = next_roll(middles, list, stops, past, target, arrive + 0.5, horizon, depth - 1)
            if on and clear_way(middles, list, target, on.leave, target, on.leave, arrive) then
              return {target = target, leave = leave, arrive = arrive}
            end
          elseif clear_way(middles, list, target, arrive + 1.5, target, arrive + 1.5, arrive) then
            return {target = target, leave = leave, arrive = arrive}
          end
        end
      end
    end
  end
end

function grandpa.pass_the_teeth(level)
  idle()
  level = level or object("Grandpa2").attackLevel
  local middles = {}
  for tooth = 1, TEETH do middles[tooth] = object("ToothCollider" .. tooth).x end
  local right = middles[TEETH] + 3
  local past = middles[1] - 3.5
  -- Clear of the teeth at the right, he learns their round.
  if head_x() < right - 0.5 then error("the head is not at the teeth's right") end
  if head_x() > right + 0.8 then
    roll_head_to(right)
    wait_until(function() return math.abs(head_x() - right) < 0.8 end, 20)
  end
  local teeth = learn_the_teeth(level)
  -- The places to wait at, farthest first: the way out, and just right of each tooth's middle.
  local stops = {past}
  for tooth = 1, TEETH do table.insert(stops, middles[tooth] + 0.3) end
  while head_x() > past + 0.6 do
    local x = head_x()
    local horizon = teeth.round + 4
    local list = dangers(teeth, now(), now() + 3 * horizon)
    local roll = next_roll(middles, list, stops, past, x, now(), horizon, 2)
    if not roll then error("no clear way past the teeth from x " .. x) end
    wait_until(function() return now() >= roll.leave end, horizon + 2)
    while head_x() > roll.target + 0.25 do
      roll_head_to(roll.target)
      wait(0.25)
      if game_over() then error("the teeth caught the head") end
    end
  end
  expect(game_over(), false)
end


-- The gas trip: the small lung throws the head onto the first shelf, the left pipe onto the second (the lungs'); the
-- goo of the large intestine stains it, it rolls under the moths and joins the small intestine (the gut's).
function grandpa.ride_the_lungs_to_the_shelves()
  grandpa.drop_down_the_gullet()
  grandpa.roll_to(object("LungSmall").x, 0.6)
  grandpa.ride_the_wind("LungSmall", -1)
  expect(contains(grandpa.inside_hints(), "image_5_05B_hint02_lung"), false)
  grandpa.roll_to(object("LungPipeLeft").x, 0.4)
  grandpa.ride_the_wind("LungPipeLeft", -1)
end
-- Under the hole of the large intestine he waits for the goo, which falls every ten seconds, and is covered in dung.
function grandpa.get_stained()
  idle()
  grandpa.roll_to(object("IntestineLarge/Helpers/CollisionHelper").x, 0.7)
  wait_until(function() return object("GlimkinRollInside_A_5_05B").dirtInProgress end, 15)
  wait_until(function() return not locked() end, 5)
  shot("stained")
end

-- Dirty, he rolls left under the sleeping moths, which do not see him, to where the small intestine hangs.
function grandpa.pass_the_moths()
  local moths = object("Moths/Helpers/MothsAwareHelperLeft")
  grandpa.roll_to(moths.x - 3, 1)
  expect(game_over(), false)
end

-- He shoves its loose end home: the gas stops, and its last cloud kills the moths; the trip ends in the boss room.
function grandpa.connect_the_intestine()
  grandpa.roll_to(object("IntestineSmall").x + 8, 1)
  idle()
  shot("the_small_intestine")
  tap("IntestineSmall")
  until_playing("GlimkinRollInside_A_5_05B/Mesh/skel_3_01_glimkin_head", "intestine_use", 20)
  wait_until(function() return object("IntestineSmall").state == "ConnectedRemoveMothsGas" end, 15)
  wait(3); shot("the_moths_fall")
  until_in("Subroom_Main", 40)
end

-- The acid trip: the sausage from the ear, eaten and vomited over the lake onto the pill. (The acid's.) He rolls up to
-- the ear in the wall over the cliff and looks in; in the close-up he bites the sausage out, and back inside he eats
-- it.
local function head() return object("Glimkin") end

-- He rolls left along the way, a tap at the edge of the view at a time, until the ear shows; then a tap on the ear.
function grandpa.look_into_the_ear()
  idle()
  while not object("Ear").on_screen do
    local shown = view()
    tap(math.max(shown.min.x + 1, head().x - 6), head().y)
    wait(1)
  end
  tap("Ear")
  until_in("Subroom_E_Ear", 30)
  idle()
end

function grandpa.take_the_sausage()
  grandpa.look_into_the_ear()
  shot("the_sausage_in_the_ear")
  tap("Sausage")
  until_in("Subroom_A_Inside")
  -- Once the inside has faded in, while he chews.
  until_playing("GlimkinRollInside_A_5_05B/Mesh/skel_3_01_glimkin_head", "eat_loop", 10)
  wait(1.5)
  shot("eating_the_sausage")
end

-- Each bout of sick carries him level at four units a second: the first takes him from the ear over the lake to the
-- island, where he lies while he rolls; in the next he hovers over the pill until it breaks, and the lake and the pond
-- dry up. Then he is back in the boss room. A tap sends him towards its x, so he is sent on to the edge of the view
-- until the pill shows.
local function vomiting() return head().moveTypeEnum == "Vomit" end
local function pill_broken() return object("Pill").vomitted end

local function fly_over_the_pill()
  local pill = object("Pill")
  local flown = 0
  while vomiting() and not pill_broken() do
    local shown, me = view()
    me = head()
    local x = math.max(shown.min.x + 1, math.min(shown.max.x - 1, pill.x))
    if math.abs(me.x - pill.x) > 0.3 then tap(x, me.y) end
    wait(0.5)
    flown = flown + 1
    if flown == 4 then shot("riding_the_sick") end
  end
end

function grandpa.break_the_pill()
  repeat
    wait_until(function() return vomiting() or pill_broken() end, 20)
    fly_over_the_pill()
  until pill_broken()
  shot("the_pill_breaks")
  until_in("Subroom_Main", 30)
end

-- The lung trip: clear of the right pipe, into the hole of the large lung, which burns out. (The lungs'.)
function grandpa.clog_the_lung_hole()
  grandpa.drop_down_the_gullet()
  -- Short of the right pipe's reach over the meat, until its gust has died down; then quickly into the hole.
  grandpa.roll_to(object("LungPipeRight").x - 2.2, 0.4)
  wait_until(function() return object("LungPipeRight").turnOn end, 10)
  shot("the_right_pipe_blowing_onto_the_spike")
  wait_until(function() return not object("LungPipeRight").turnOn end, 10)
  tap("LungHole")
  until_playing("GlimkinRollInside_A_5_05B/Mesh/skel_3_01_glimkin_head", "lung_clog_loop", 10)
  shot("the_head_in_the_lung_hole")
  wait_until(function() return object("LungLarge").state == "Disabled" end, 15)
  shot("the_lungs_burned_out")
end

-- The last trip: across the dry lake and pond and through the spent gas, down the shaft, and right along the lowest
-- floor past the dead blower to the gate, which opens, and the heart, where he flies at the evil. (The gut's.)
function grandpa.reach_the_heart()
  idle()
  grandpa.roll_to(object("IntestineSmall/Helpers/KillingAreaHelperLeft").x - 1, 1)
  wait_until(function() return object("GlimkinRollInside_A_5_05B").y < object("Heartgate").y + 3 end, 10)
  -- Over the dead blower, tapping above it so as not to tap the blower itself, to before the gate.
  idle()
  grandpa.roll_to(object("Heartgate").x - 2.5, 1, 3.5)
  idle()
  tap("Heartgate")
  until_playing("Heartgate", "open", 15)
  wait_until(function() return not locked() end, 10)
  shot("the_gate_open")
  -- On a narrow screen the heart lies beyond the edge until he rolls on towards it.
  wait_until(function()
    local heart, head = object("Heart"), object("GlimkinRollInside_A_5_05B")
    if heart.on_screen then return true end
    if not locked() then
      local shown, margin = view(), 1.5
      tap(heart.x > head.x and shown.max.x - margin or shown.min.x + margin, head.y)
    end
    wait(0.4)
  end, 30)
  tap("Heart")
  until_playing("GlimkinRollInside_A_5_05B/Mesh/skel_3_01_glimkin_head", "evil_attack_start", 20)
  until_in("Subroom_C_Tongue")
end

-- The tongue fight: lash at the evil's eye, and keep the mouth shut when it spits. (The tongue's.) He presses on his
-- face while the evil is quiet. When its mouth swells with a seed he goes on pressing for as long as a slow hand
-- would, 0.7 s, then lets the mouth shut, and lashes again once the seed has fallen off his lips.
local SLOW_HAND = 0.7

local function evil_warns()
  local mouth = object("skel_5_05B_C_evil").tracks[5]
  return mouth == "mouth_prepare_loop" or mouth == "mouth_attack_loop"
end

local function fight_won() return object("Subroom_C_Tongue").evilDefeated end

local function press_on_him(seconds)
  local pressed = 0
  repeat
    if fight_won() then return end
    tap("GlimkinTongue")
    pressed = pressed + 5 / 60
  until pressed >= seconds
end

function grandpa.fight_the_evil()
  until_in("Subroom_C_Tongue", 20)
  wait_until(function() return not locked() end, 10)
  shot("tongue_fight")
  local seeds = 0
  while not fight_won() do
    if evil_warns() then
      press_on_him(SLOW_HAND)
      if seeds == 0 then shot("tongue_fight_warning") end
      wait_until(function()
        return fight_won() or game_over() or not object("GlimkinTongue").spitAttackingInProgress
      end, 10)
      expect(game_over(), false)
      seeds = seeds + 1
    else
      press_on_him(0)
    end
  end
  expect(object("GlimkinTongue").state ~= "Killed", true)
  shot("tongue_fight_won")
end

return grandpa
