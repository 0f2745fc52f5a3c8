-- The menu is asked for at every moment of a walk that ends in a scene. The scene must never begin behind it, where it
-- would stand still with the input locked.
start("test_cellar")
idle()
tap("Key")
while not locked() do
  key("Escape")
  if not locked() then
    idle(3)
    expect(in_menu(), true)
    expect(carried(), {})
    close_menu()
    tap("Key")
  end
end
idle()
expect(carried(), {"Key"})
