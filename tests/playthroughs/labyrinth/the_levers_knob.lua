-- The hint shows a finger on the top of the engine's lever. A tap there, on its red knob, sends him to lean into the
-- lever and sets the engine going, as a tap on the housing does; it used to roll him against the housing, to push there
-- for good.
route("3_01_SewersLabyrinth", "PastTheFirstLarva")
idle()
local engine = object("SubmarineEngine")
expect(engine.turnOn, false)
-- The knob at the top of the handle, well above its pivot and the housing.
local knob = {x = object("skel_3_01_ubot_handle").x - 0.5, y = object("skel_3_01_ubot_handle").y + 1.15}
tap(knob.x, knob.y)
wait_until(function() return object("SubmarineEngine").turnOn end, 20)
shot("the_engine_runs")
