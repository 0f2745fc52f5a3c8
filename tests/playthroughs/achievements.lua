-- options: --clock "2026-01-31 23:57"
-- The achievements, won by one player on one home: each time he comes back he plays a level's episode from the level's
-- start, as after throwing the old save away, and the achievements and faces of death he has won stay with him. Each
-- episode is one of the levels' own scripts; after each, what it must have won is checked. Nineteen different deaths
-- give all the faces of death; the hundred larvae are the eelpout's, in the earthworm's cistern.

local real_launch = launch

local function faces()
  local count = 0
  for _ in (pref("serializedDeathsDictionary") or ""):gmatch("[^|]+") do count = count + 1 end
  return count
end

-- A death is kept once the level loads again: so a game over left open is tapped away.
local function restart_if_over()
  if not game_over() then return end
  wait(1.5)
  tap_anywhere()
  wait_until(function() return not game_over() end, 30)
end

-- He comes back, finds the level anew (the first episode of a script only: the later ones go on from its save), plays
-- the episode, and has won `wins` and, with `dies`, one more face of death than before.
local function episode(play, first, wins, dies)
  real_launch(function()
    if first then
      remove_file("DARivo.vur")
      remove_file("DARivo.vur.last-good")
    end
    local before = faces()
    play()
    restart_if_over()
    if dies then expect(faces(), before + 1) end
    for _, name in ipairs(wins or {}) do
      assert(contains(achievements(), name), name .. " was not reported")
    end
  end)
end

-- A script that plays in one process.
local function play(script, wins, dies) episode(function() require(script) end, true, wins, dies) end

-- A script of several launches: each one is an episode, the first from the level's start. Its deaths are counted at
-- the end of the script.
local function play_launches(script, deaths)
  local first = true
  launch = function(body)
    episode(body, first)
    first = false
  end
  real_launch(function() note("faces_before_" .. script, faces()) end)
  require(script)
  launch = real_launch
  real_launch(function()
    expect(faces(), tonumber(noted("faces_before_" .. script)) + deaths)
  end)
end

-- The larvae in the cistern that are out and alive.
local function larvae()
  local list = {}
  for k = 0, 31 do
    local larva = object("Larva(Clone)" .. k)
    if larva and larva.visible and not larva.dead then list[#list + 1] = larva end
  end
  for k = 1, 12 do
    local larva = object("Larvae/Group2/Larva_4_03B_Chase" .. k)
    if larva and larva.visible and not larva.dead then list[#list + 1] = larva end
  end
  return list
end

local function distance(a, b) return math.sqrt((a.x - b.x) ^ 2 + (a.y - b.y) ^ 2) end

local function swim_toward(x, y)
  local shown, margin = view(), 1.5
  tap(math.min(math.max(x, shown.min.x + margin), shown.max.x - margin),
      math.min(math.max(y, shown.min.y + margin), shown.max.y - margin))
end

local function killed() return pref("larvaeKilledCounter") or 0 end

-- With the eelpout out of its hole: he swims to the larva nearest to it until one comes after him, then back to the
-- eelpout, and taps it; its shock burns every larva near. When they bite him first, the restart brings them back.
-- Until the cistern is empty.
local function burn_larvae()
  for _ = 1, 12 do
    restart_if_over()
    idle()
    local eelpout = object("Eelpout")
    local nearest
    for _, larva in ipairs(larvae()) do
      if not nearest or distance(larva, eelpout) < distance(nearest, eelpout) then nearest = larva end
    end
    if nearest then
      local from = now()
      wait_until(function()
        if game_over() then return true end
        if not locked() then swim_toward(nearest.x, nearest.y) end
        wait(0.25)
        for _, larva in ipairs(larvae()) do if larva.followInProgress then return true end end
        return now() > from + 10
      end, 12)
      from = now()
      wait_until(function()
        if game_over() then return true end
        local here = object("Eelpout")
        if not locked() then swim_toward(here.x + 2, here.y + 1) end
        wait(0.25)
        for _, larva in ipairs(larvae()) do
          if larva.followInProgress and distance(larva, here) < 15 then return true end
        end
        return now() > from + 8
      end, 10)
      if not game_over() and not locked() then tap("Eelpout") end
    end
    wait(5)
  end
end

play("bedroom.curiosities", {"ACHIEVEMENT_9_TOVAN_R"})
play("corridor.death", {"ACHIEVEMENT_5_FIRST_BLOOD"}, true)
play("corridor.other_order", {"ACHIEVEMENT_12_SHE_IS_COMING"})
play("kitchen.midnight", {"ACHIEVEMENT_11_MOTHER_I_MISS_YOU"})
play("kitchen.bitten", {}, true)
play("kitchen.tummy_ache", {"ACHIEVEMENT_1_CHICKEN", "ACHIEVEMENT_6_NICE_TO_POO"}, true)
play("toilet.death_in_a_scream", {}, true)
play("labyrinth.eaten_as_the_head", {}, true)
play("labyrinth.caught_by_a_larva", {}, true)
play("labyrinth.plumbers_remains", {"ACHIEVEMENT_10_PLUMBER_REMAINS"})
play("3_04B_Earthworm", {"ACHIEVEMENT_2_EARTHWORM"})
-- A dozen rounds of it burn fifteen or so; he comes back to the cistern until a hundred have burnt.
for _ = 1, 9 do
  episode(function()
    if killed() >= 100 then return end
    route("3_04B_Earthworm", "EelpoutComesOut")
    burn_larvae()
    -- He looks away from the game, which keeps what it has counted.
    focus(false)
    wait(0.5)
    focus(true)
  end, true)
end
real_launch(function() expect(contains(achievements(), "ACHIEVEMENT_8_TASTY_LARVAE"), true) end)
play("skullberry.eaten_by_the_spider", {}, true)
play("skullberry.hit_by_a_ball", {}, true)
play("skullberry.moth_dog_hit", {}, true)
play("bunny.head_eaten", {}, true)
play("bunny.dog_caught", {}, true)
play("bunny.hug_by_its_legs", {"ACHIEVEMENT_3_BUNNY"})
play_launches("grandpa.fire", 1)
play_launches("grandpa.gas_death", 1)
play_launches("grandpa.moths_death", 1)
play_launches("grandpa.lungs_deaths", 2)
play("grandpa.teeth_death", {}, true)
play("grandpa.tongue_death", {"ACHIEVEMENT_7_ALL_FACES_OF_DEATH"}, true)
play("epilogue.grandpa_death", {"ACHIEVEMENT_4_ETERNAL_LIGHT"}, true)
