-- On the ledge over the wall his head is near the top of the view: the dream's bubble opens wholly inside it, so that
-- the whole hint is seen.
route("3_01_SewersLabyrinth", "OverTheWall")
idle()
open_bar()
tap("HintButton")
wait_until(dreaming, 2)
wait(3)
shot("the_dream_on_the_ledge")
local seen, bubble = view(), painted("Bubble(Clone)")
expect(bubble ~= nil, true)
for _, axis in ipairs({"x", "y"}) do
  if bubble.min[axis] < seen.min[axis] or bubble.max[axis] > seen.max[axis] then
    error(string.format("the bubble spans %s %.2f to %.2f, the view %.2f to %.2f", axis, bubble.min[axis],
      bubble.max[axis], seen.min[axis], seen.max[axis]), 0)
  end
end
