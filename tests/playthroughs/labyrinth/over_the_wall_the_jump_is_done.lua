-- Thrown over the wall by the engine's current, he has done what the jumping hint shows: from the ledge on, and when the
-- game comes back there, the hint shows the next thing to do, hiding in the clam.
launch(function()
  route("3_01_SewersLabyrinth", "OverTheWall")
  expect(hint(), "image_3_01_hint06_hide_clam")
end)

launch(function()
  start("3_01_SewersLabyrinth")
  idle()
  expect(checkpoints()[1], "OverTheWall")
  expect(hint(), "image_3_01_hint06_hide_clam")
end)
