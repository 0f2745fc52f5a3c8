-- The right pipe warns of its blow. Some while after a blow has died down, while the large lung fills, it swells and a
-- pale bulge of foam rises in its mouth, well before the next blow bursts out: a head that sets off over it while it
-- stands slack gets past, and one that sees it swell waits for the next lull.
local grandpa = require("lib.grandpa")

local function pipe() return object("LungPipeRight") end
local function swelling() return pipe().tracks[2] == "gather" end

start("5_05B_PossessedGrandpa")
grandpa.first_time_inside()
for round = 1, 2 do
  wait_until(function() return not pipe().turnOn end, 10)
  local lull = now()
  expect(swelling(), false)
  wait_until(swelling, 10)
  local warned = now()
  -- Slack for over a second after the blow, and swelling for over one and a half before the next.
  expect(pipe().turnOn, false)
  expect(warned - lull > 1.1, true)
  wait(1.3)
  if round == 1 then shot("the_right_pipe_swells") end
  wait_until(function() return pipe().turnOn end, 5)
  expect(now() - warned > 1.5, true)
  expect(swelling(), true)
end
