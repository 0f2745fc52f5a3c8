-- A tap made while the view still pans after the dog, as it follows him across the field, sends him to the very spot
-- that was under the pointer in the picture the player saw, not to where that spot of the screen lies a frame later.
route("3_03F_Fishing", "AfterStartScene")

local function left_edge() return view().min.x end
idle()
tap(view().max.x - 1, 8)
idle()
tap(left_edge() + 1, 8)
-- Once the view has begun to follow him at speed.
local last = left_edge()
wait_until(function()
  local now_at = left_edge()
  local moved = math.abs(now_at - last)
  last = now_at
  return moved > 0.05
end, 10)
local x = left_edge() + 6
tap(x, 12)
idle()
local dog = object("Glimkin")
expect(math.abs(dog.x - x) < 0.02 and math.abs(dog.y - 12) < 0.02, true)
