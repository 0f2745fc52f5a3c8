-- A slow hand catches the ball too: a turn of the handle well after the glow lit up still fishes it out, at the first
-- pass of the ball across the lowered basket.
local picnic = require("lib.picnic")

launch(function() route("1_04F_Picnic", "BallInWell") end)

for _, late in ipairs({0.6, 0.9}) do
  launch(function()
    start("1_04F_Picnic")
    idle()
    picnic.take("Basket")
    visit("Well")
    bring("Basket", "Rope")
    visit("Handle")
    wait_until(function() return not object("Glows").active end)
    wait_until(function() return object("Glows").active end)
    -- The turn begins as the finger comes up.
    wait(late - 5 / 60)
    tap("Handle")
    wait_until(function() return subroom() == "Subroom_Main" end, 8)
    idle()
    expect(carried(), {"Ball"})
  end)
end
