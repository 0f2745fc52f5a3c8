-- What he does in the bedroom, for its route and its side scripts.
local bedroom = {}

-- Uses a carried thing on the spider, from a safe distance.
function bedroom.offer(entry)
  idle()
  walk_to(-8.5, -5.5)
  wait(1.5)
  bring(entry, "Spider")
end

function bedroom.zap_fly()
  go_to("Cables")
  until_playing("Fly", "electrocute")
  wait(0.3)
  shot("current")
  idle()
  shot("dead_fly")
end

function bedroom.tap_each(names)
  for _, name in ipairs(names) do
    tap(name)
    wait(1)
  end
end

return bedroom
