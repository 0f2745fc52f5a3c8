-- Steps that the earthworm's route and its other scripts share.
local earthworm = {}

-- With the eelpout out and the mine afloat: he has the eelpout burn the larvae that wait in the water, then butts the
-- mine on from mark to mark up to the earthworm. Those larvae that come after him later, near the eelpout's corner, it
-- burns by itself, and the shock holds him a moment wherever he is, so he kicks again.
function earthworm.kick_the_mine_to_the_earthworm()
  idle()
  wait(4)
  go_to("Eelpout")
  until_playing("Eelpout", "electrocute_loop")
  for _, next_state in ipairs({"Floating2", "Floating3", "Floating4", "FloatingFinal"}) do
    for _ = 1, 4 do
      idle()
      if object("Mine").state == next_state then break end
      go_to("Mine")
      local kicked = now()
      wait_until(function() return object("Mine").state == next_state or now() > kicked + 8 end, 10)
    end
    expect(object("Mine").state, next_state)
  end
end

return earthworm
