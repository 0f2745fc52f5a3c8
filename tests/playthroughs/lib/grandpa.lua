-- The steps of the grandfather's level, shared by its route and its other scripts.
--
-- Who writes which: the boss room's flow (the opening, the decoy's start and end, the dog taking the head, the way in
-- and back, the end) is the level's own; the attacks and the knob are the grandfather's; the tour, the teeth and the
-- torches are the inside's; the lungs, the pipes, the blower, the suck monster and the moths are the lungs'; the
-- intestines, the heart and its gate are the gut's; the ear, the sausage, the lake and the pill are the acid's; the
-- tongue fight is the tongue's.
local grandpa = {}

-- The boss room --------------------------------------------------------------------------------------------------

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
end

-- Where the dog flies while he attacks: high under the ceiling, clear of what he sucks in low, and as far from his mouth
-- as the room lets it.
local kHigh = 10.5
local kWall = 16

local function dog() return object("Glimkin") end
local function mouth() return object("Grandpa2/Helpers/MouthHelper") end
-- A tap in the air, as near that point as the screen shows.
local function fly(x, y)
  local shown = view()
  local function within(v, lo, hi) return math.max(lo + 0.6, math.min(hi - 0.6, v)) end
  tap(within(math.max(-kWall, math.min(kWall, x)), shown.min.x, shown.max.x), within(y, shown.min.y, shown.max.y))
end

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
    local d, m = dog(), mouth()
    local dx, dy = d.x - m.x, d.y - m.y
    local length = math.sqrt(dx * dx + dy * dy)
    fly(d.x + dx / length * 4, math.min(kHigh + 1, d.y + dy / length * 4))
    wait(0.1)
  end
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
end

-- Inside ---------------------------------------------------------------------------------------------------------

-- The first time only: the camera shows the heart, the lake, the gas, the lung barrier, the blower and the gate.
-- (The inside's.)
function grandpa.watch_the_tour()
end

-- Past the teeth, whose pattern is the attack level, to the inner circle beyond them. (The inside's.)
function grandpa.pass_the_teeth()
end

-- The gas trip: the small lung throws the head onto the first shelf, the left pipe onto the second (the lungs'); the
-- goo of the large intestine stains it, it rolls under the moths and joins the small intestine (the gut's).
function grandpa.ride_the_lungs_to_the_shelves()
end
function grandpa.get_stained()
end
function grandpa.pass_the_moths()
end
function grandpa.connect_the_intestine()
end

-- The acid trip: the sausage from the ear, eaten and vomited over the lake onto the pill. (The acid's.)
function grandpa.take_the_sausage()
end
function grandpa.break_the_pill()
end

-- The lung trip: clear of the right pipe, into the hole of the large lung, which burns out. (The lungs'.)
function grandpa.clog_the_lung_hole()
end

-- The last trip: across the dry lake and the dead blower to the gate and the heart. (The gut's.)
function grandpa.reach_the_heart()
end

-- The tongue fight: lash at the evil's eye, and keep the mouth shut when it spits. (The tongue's.) He presses on his
-- face while the evil is quiet. When its mouth swells with a seed he goes on pressing for as long as a slow hand
-- would, then lets the mouth shut, and lashes again once the seed has fallen off his lips.
local SLOW_HAND = 0.4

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
      wait_until(function() return fight_won() or not object("GlimkinTongue").spitAttackingInProgress end, 10)
      seeds = seeds + 1
    else
      press_on_him(0)
    end
  end
  expect(object("GlimkinTongue").state ~= "Killed", true)
  shot("tongue_fight_won")
end

return grandpa
