-- Steps that the labyrinth's route and its other scripts share.
local labyrinth = {}

-- The point itself, or as far towards it as the screen shows, which is where a player's finger would go.
local function within_view(x, y)
  local shown, margin = view(), 1.5
  return math.min(math.max(x, shown.min.x + margin), shown.max.x - margin),
         math.min(math.max(y, shown.min.y + margin), shown.max.y - margin)
end

local function near(x, y, reach)
  local boy = object("Glimkin")
  return math.abs(boy.x - x) < reach and math.abs(boy.y - y) < reach
end

-- As the fish, through the water towards a point, tapping ahead of him as the camera follows so that he never stops
-- on the way: a fish that stands still by an anemone is pulled in.
function labyrinth.swim_to(x, y, limit)
  wait_until(function()
    if near(x, y, 0.8) then return true end
    -- He swims to the nearest water.
    if not locked() then tap(within_view(x, y)) end
    wait(0.3)
  end, limit or 30)
end

-- Down from the ledge past the muck heap to the clam, and on under the anemone until the larva beyond it sees him;
-- then back into the clam, which shuts over him. The larva comes after him, into the anemone's mouth.
function labyrinth.hide_in_the_clam()
  walk_to(50, -3)
  idle()
  tap(57, -3)
  wait_until(function() return object("ByTheAnemone").followInProgress end, 8)
  shot("the_larva_sees_him")
  tap("Clam")
  until_playing("Clam", "idle_closed", 20)
  wait_until(function() return not locked() end, 5)
  shot("in_the_clam")
end

-- The anemone eats the larva. A tap beyond it: he hops out of the clam and rolls on under its mouth without a stop.
function labyrinth.roll_past_the_anemone()
  wait_until(function() return object("ByTheAnemone").dead end, 10)
  shot("the_anemone_eats")
  tap(within_view(62.5, -3))
  wait_until(function() return object("Glimkin").x > 60 end, 15)
end

-- He rolls up to the dead fish and crawls into it, and laughs in his new body.
function labyrinth.crawl_into_the_fish()
  go_to("DeadFish")
  until_playing("DeadFish", "empty_start_head", 20)
  wait(0.6); shot("squeezing_in")
  until_playing("skel_3_01_glimkin_fish2", "laugh", 10)
  wait(0.5); shot("the_fish_laughs")
end

-- Down the shaft past the two anemones on its walls, to where the sewer quakes.
function labyrinth.swim_down_the_shaft()
  labyrinth.swim_to(72.2, -27)
end

-- The anemone that has drawn him in swallows him ("attack_gk_" + body) and spits him out, and the death is its bite;
-- a tap then starts him again.
function labyrinth.eaten_by(anemone, body)
  until_playing(anemone, "attack_gk_" .. body, 5)
  wait(body == "fish" and 0.7 or 0.6)
  shot("swallowed")
  expect(object("Glimkin/Mesh").active, false)
  wait_until(game_over, 15)
  until_playing(anemone, "spit_glimkin_" .. body, 5)
  wait(0.5)
  shot("spat_out")
  assert(pref("serializedDeathsDictionary"):find("attack_gk_" .. body), "the death is not the anemone's")
  wait(1.5)
  tap_anywhere()
  wait_until(function() return level() == "3_01_SewersLabyrinth" and not game_over() end, 20)
  idle()
  expect(object("Glimkin").dead, false)
end

return labyrinth
