start("3_01_SewersLabyrinth")

-- He rolls right along the tunnel, under the low pipe, where a larva's chase would give up.
leg("PastTheFirstLarva", function()
  idle()
  shot("tunnel_start")
  walk_to(8, -3)
  shot("open_tunnel")
  walk_to(21.5, -3)
  shot("under_the_pipe")
  wait_until(function() return contains(checkpoints(), "PastTheFirstLarva") end, 10)
end)
