-- Near the earthworm's mouth he is belched at, and a cloud throws him back; it belches again whenever he comes back.
-- He keeps above the larvae that its eye has sent out.
route("3_04B_Earthworm", "AfterStartSequence")
for _, picture in ipairs({"thrown_back", "thrown_back_again"}) do
  idle()
  until_playing("Earthworm", "idle")
  tap(-4, 8)
  local farthest = object("Glimkin").x
  until_playing("Earthworm", "burp")
  wait_until(function()
    farthest = math.max(farthest, object("Glimkin").x)
    return object("Glimkin").x < farthest - 4.5
  end, 5)
  shot(picture)
  expect(locked(), false)
end
-- Out of its reach it lets him be.
until_playing("Earthworm", "idle")
expect(object("Glimkin").x < -8.5, true)
for _ = 1, 50 do
  wait(0.1)
  expect(object("Earthworm").animation ~= "burp", true)
end
