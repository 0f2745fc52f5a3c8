-- An anemone is only to be kept away from: a tap on one is a tap on the water round it, not on a thing to go to.
route("3_01_SewersLabyrinth", "AfterStart")
for i = 5, 8 do
  expect(object("Anemone" .. i).tappable, false)
end
