-- Plays into a level, then starts it over twenty times from the menu, and prints the memory each time.
--   RESTART_LEVEL=1_04F_Picnic RESTART_UPTO=AfterStartSequence build/playtest tests/playthroughs/bench/restarts.lua --stats
require("lib/menus")

local name = assert(environment("RESTART_LEVEL"), "RESTART_LEVEL names the level")
local upto = environment("RESTART_UPTO")
local times = tonumber(environment("RESTART_TIMES") or "20")

start(name)
if upto and upto ~= "" then route(name, upto) end
for restart = 0, times do
  idle()
  wait(5)
  local used = memory()
  print(("%s restart %2d at %.0f s: resident %d MB, peak %d MB"):format(name, restart, now(), used.resident, used.peak))
  if restart == times then break end
  open_menu()
  tap("button_delete")
  wait(0.5)
  tap("button_approve")
  wait_until(leaving, 3)
  wait_until(function() return not leaving() and level() == name end, 10)
end
