start("5_02_SnottyBunny")
wait_until(function() return contains(checkpoints(), "AfterStart") end, 30)
idle()
for _, n in ipairs({"Glimkin", "Devirez", "SnotMoundRight", "SnotMoundLeft", "Moths", "Lamp", "Cables", "GlimkinWalking_5_02", "SnottyBunny"}) do
  local o = object(n) print(n, o.x, o.y, o.z) end
