-- options: --clock "2026-01-31 12:59"
start("1_05B_HeadlessChicken")
local function cuckoo() return object("Clock/Light").valueFade > 0 end

wait_until(function() assert(not cuckoo() or now() < 1); return now() > 58 end)
wait_until(cuckoo, 5)
wait(0.9)
wait_until(function() assert(not cuckoo(), "it struck twice"); return now() > 70 end)
expect(achievements(), {})
