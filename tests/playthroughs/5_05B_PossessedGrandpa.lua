-- The possessed grandfather: the decoy, four trips inside his body, the tongue fight and his end.
local grandpa = require("lib.grandpa")

start("5_05B_PossessedGrandpa")

-- The boy comes in sad in the dark; the dog flies in after him and brakes at his side; he cheers up and waves to his
-- grandfather, who waves back. He goes up to him; after the decoy the dog takes his head, and the grandfather falls
-- asleep.
leg("ReturnFromDecoy", function()
  grandpa.watch_the_opening()
  grandpa.watch_the_decoy()
  grandpa.the_dog_takes_the_head()
end)

-- The first trip: the tour, the teeth, and the gas.
leg("retrunFromInside1", function()
  grandpa.open_his_mouth()
  grandpa.go_inside()
  grandpa.watch_the_tour()
  grandpa.pass_the_teeth()
  grandpa.ride_the_lungs_to_the_shelves()
  grandpa.get_stained()
  grandpa.pass_the_moths()
  grandpa.connect_the_intestine()
end)

-- His first attack; then the acid.
leg("retrunFromInside2", function()
  grandpa.survive_the_attack()
  grandpa.open_his_mouth()
  grandpa.go_inside()
  grandpa.pass_the_teeth()
  grandpa.take_the_sausage()
  grandpa.break_the_pill()
end)

-- His great sucks; then the lungs.
leg("retrunFromInside3", function()
  grandpa.survive_the_attack()
  grandpa.open_his_mouth()
  grandpa.go_inside()
  grandpa.pass_the_teeth()
  grandpa.clog_the_lung_hole()
end)

-- His last attack; then the heart.
leg("InsideTongueSubscene", function()
  grandpa.survive_the_attack()
  grandpa.open_his_mouth()
  grandpa.go_inside()
  grandpa.pass_the_teeth()
  grandpa.reach_the_heart()
end)

-- The tongue fight, and his end.
leg("exit", function()
  grandpa.fight_the_evil()
  grandpa.watch_the_end()
  exit_to("6_01_Epilog")
end)
