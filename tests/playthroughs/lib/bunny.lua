-- Steps that the bunny's room's route and its other scripts share. Each step is written by whoever builds what it
-- plays: the crash-landing, the dog's flights and the body's walks by the room's flow; the cables, the switch, the
-- moths and the mounds by the lamp's and the moths' side; the bunny's follow by the bunny's side; the transistor, the
-- vacuum, the first-aid box and the tape by the close-ups' side. The route composes them in the checkpoints' order.
local bunny = {}

-- Waits, tapping nothing, until the checkpoint has been written.
function bunny.checkpoint(name, limit)
  wait_until(function() return contains(checkpoints(), name) end, limit or 60)
end

-- A tap on the floor under the head rolls it there; a tap in the air flies the dog.
function bunny.roll_head_to(x)
  tap(x, -5.2)
end

function bunny.fly_dog_to(x, y)
  tap(x, y)
end

-- The head rolls toward x, as far as the screen shows at each tap, and never by a tap on the bunny, which would send
-- the dog to it: a tap that would land on it lands beyond it. The taps are low on the boards, under what stands there.
local function roll_head_toward(x)
  for _ = 1, 10 do
    local head = object("Glimkin")
    if math.abs(head.x - x) < 0.8 then return end
    local shown = view()
    local lo, hi = shown.min.x + 1.5, shown.max.x - 1.5
    local tx = math.min(math.max(x, lo), hi)
    local rabbit = object("SnottyBunny")
    if rabbit and math.abs(tx - rabbit.x) < 2.6 then
      local beyond = tx < head.x and rabbit.x - 2.6 or rabbit.x + 2.6
      local short = tx < head.x and rabbit.x + 2.6 or rabbit.x - 2.6
      if beyond >= lo and beyond <= hi then
        tx = beyond
      elseif math.abs(short - head.x) > 0.8 then
        tx = short
      end
    end
    tap(tx, math.max(-6.8, shown.min.y + 0.2))
    wait(0.5)
    wait_until(function() return not locked() end, 20)
    wait_until(function() local now = object("Glimkin") return math.abs(now.x - tx) < 1 or math.abs(now.x - x) < 0.8 end, 15)
  end
end

-- The head rolls until what it takes or uses is on screen, and stops short of it, so as not to cover it.
local function head_to(name)
  idle()
  local thing = object(name)
  if thing.on_screen then return end
  local head = object("Glimkin")
  roll_head_toward(thing.x + (head.x > thing.x and 3 or -3))
  idle()
end

-- AfterStart (the room's flow): the head crashes in through the round window in the dark, and the dog after it.
function bunny.wait_out_the_crash_landing()
  until_in("Subroom_Main")
  bunny.checkpoint("AfterStart", 30)
end

-- TrapMoths (the lamp's and the moths' side): the head ties the cables, the dog turns the lamp on and barks at the
-- moths; they go to the window, then to the lamp.
function bunny.light_the_lamp()
  idle()
  tap("Cables")
  wait_until(function() return object("Cables").conduct end, 20)
  idle()
  tap("LampSwitch")
  wait_until(function() return object("LampSwitch").turnOn end, 20)
  idle()
end

-- A bark wakes them; they fly to the moonlit window and, the lamp burning, on to it.
function bunny.wake_the_moths()
  tap("Moths")
  wait_until(function() return object("Moths").state == "LightWindowAttracted" end, 20)
  wait_until(function() return object("Moths").state == "LightGlimAttracted" end, 20)
end

-- TrapMoths (the mounds' side): the head sits in the right mound, which lights, and the moths fly into it.
function bunny.trap_the_moths()
  local mound = object("SnotMoundRight")
  bunny.roll_head_to(mound.x)
  wait_until(function() return object("Moths").state == "SnottyTrap" end, 30)
  bunny.checkpoint("TrapMoths", 30)
end

-- TapeCollected (the bunny's side): the dog barks at the bunny and leads it out of its hole, past the barrier, to the
-- moths in the mound.
-- The dog barks as low as it flies, in the lamp's light and the window's beam, 9 from the bunny's stand point and well
-- right of its reach; once the bunny is out, one flight further into the light keeps it 5 or more ahead of the bunny
-- until the bunny sits at the mound.
bunny.bark_spot = {x = 1.9, y = -3.3}
bunny.lead_spot = {x = 8.5, y = -3.3}

function bunny.dog_is_at(spot)
  local dog = object("Devirez")
  return math.abs(dog.x - spot.x) < 0.3 and math.abs(dog.y - spot.y) < 0.3
end

function bunny.bark_at_the_bunny()
  idle()
  bunny.fly_dog_to(bunny.bark_spot.x, bunny.bark_spot.y)
  wait_until(function() return bunny.dog_is_at(bunny.bark_spot) end, 10)
  idle()
  tap("SnottyBunny")
  until_playing("Devirez", "bark")
end

-- Once the bunny is out after the dog, the dog flies off to the spot.
function bunny.bark_and_fly_off(spot)
  bunny.bark_at_the_bunny()
  wait_until(function() return object("SnottyBunny").followingDevirez end, 2)
  idle()
  bunny.fly_dog_to(spot.x, spot.y)
end

function bunny.lead_the_bunny_to_the_moths()
  bunny.bark_and_fly_off(bunny.lead_spot)
  shot("the_bunny_comes_out")
  wait_until(function() return object("SnottyBunny").eatMoths end, 20)
  expect(game_over(), false)
  until_playing("SnottyBunny", "eats_moths")
  shot("the_bunny_eats_the_moths")
end

-- For other ways through: his head rolled from the start past the bunny's smell line, short of its hole.
function bunny.roll_head_past_the_smell_line()
  bunny.roll_head_to(-3)
  wait_until(function() return object("Glimkin").x < -2 end, 10)
  bunny.roll_head_to(-6.8)
  until_playing("SnottyBunny", "hole_aware_loop", 15)
end

-- After a death: a tap plays the level again from its checkpoint.
function bunny.play_again()
  wait(2)
  tap_anywhere()
  wait_until(function() return not game_over() and not locked() end, 30)
  idle()
end

-- TapeCollected (the close-ups' side): the head takes the transistor; the vacuum's panel takes it; the dog opens the
-- first-aid box and throws the tape, which the head picks up.
function bunny.take_the_transistor()
  head_to("Transistor")
  tap("Transistor")
  wait_until(function() return contains(carried(), "Transistor") end, 30)
  idle()
end

-- He puts the transistor into the vacuum's socket from the room, and flicks the toggle in the panel's view: the
-- vacuum starts and the view goes back to the room.
function bunny.repair_the_vacuum_switch()
  head_to("Vacuum")
  use("Transistor", "Vacuum")
  wait_until(function() return object("TransistorPort").transistorIn end, 30)
  idle()
  expect(subroom(), "Subroom_Vacuum")
  shot("the_transistor_in")
  tap("VacuumSwitch")
  wait_until(function() return subroom() == "Subroom_Main" end, 30)
  idle()
  expect(object("VacuumSwitch").turnOn, true)
end

-- The dog reaches into the first-aid box; its paw opens the door and flings the tape out into the room, where it
-- bounces and comes to rest in the right mound.
function bunny.throw_the_tape()
  head_to("Medkit")
  tap("Medkit")
  until_in("Subroom_Medkit")
  idle()
  shot("the_first_aid_box")
  tap("MedkitDoor")
  wait_until(function() return object("Medkit").Open end, 20)
  idle()
  shot("the_box_open")
  tap("PlasterInMedkit")
  until_in("Subroom_Main")
  wait_until(function() return object("Plaster").tappable end, 20)
  idle()
end

-- The head rolls to the tape and takes it.
function bunny.take_the_tape()
  head_to("Plaster")
  tap("Plaster")
  bunny.checkpoint("TapeCollected", 30)
  expect(contains(carried(), "Plaster"), true)
end

-- FixPipeHole (the close-ups' side): the tape over the split in the hose.
function bunny.tape_the_pipe_hole()
  head_to("VacuumPipeHole")
  use("Plaster", "VacuumPipeHole")
  bunny.checkpoint("FixPipeHole", 30)
  wait_until(function() return object("Vacuum").pipeSuction end, 2)
end

-- GetBody (the vacuum's side): the wind lifts the head and blows it onto his body in the left mound.
function bunny.ride_the_wind_to_the_body()
  head_to("VacuumPipeHole")
  bunny.roll_head_to(object("VacuumWind").x)
  wait_until(function() return object("VacuumWind").inWind end, 20)
  -- Lifted, he hovers over the hose's mouth until the player taps to one side of him.
  wait_until(function() return not locked() end, 10)
  shot("the_head_in_the_wind")
  wait(1)
  local head = object("Glimkin")
  tap(head.x - 3, head.y + 1)
  bunny.checkpoint("GetBody", 30)
  local him, body = object("Glimkin"), object("GlimkinWalking_5_02")
  expect(him.x == body.x and him.y == body.y, true)
end

-- The exit (the room's flow and the bunny's side): he walks out of the mound, hugs the bunny, and leaves by the door.
function bunny.hug_the_bunny()
  idle()
  approach("SnottyBunny")
  tap("SnottyBunny")
  until_playing("SnottyBunny", "hug_loop")
  -- The bunny squeezes him where he stands before it, in view.
  local him, stand = object("Glimkin"), object("SnottyBunny/Helpers/StandWalkingHelper")
  expect(math.abs(him.x - stand.x) < 0.3 and math.abs(him.y - stand.y) < 0.3, true)
  expect(object("SnottyBunny").on_screen, true)
  shot("the_hug")
  wait_until(function() return contains(achievements(), "ACHIEVEMENT_3_BUNNY") end, 30)
  expect(object("Door").tappable, true)
  shot("the_bunny_in_love")
end

-- From a new game to the transistor in his mouth: the lamp lit, the moths trapped, the bunny led out to eat them, and
-- the dog waiting in the moonlight under the window while the head is away from the mound.
function bunny.play_to_the_transistor()
  bunny.wait_out_the_crash_landing()
  bunny.light_the_lamp()
  bunny.wake_the_moths()
  bunny.trap_the_moths()
  bunny.lead_the_bunny_to_the_moths()
  idle()
  bunny.fly_dog_to(11, -2.5)
  wait(3)
  idle()
  bunny.take_the_transistor()
end

-- The door opens, and he goes out to his grandfather.
function bunny.leave_by_the_door()
  go_to("Door")
  exit_to("5_05B_PossessedGrandpa")
end

return bunny
