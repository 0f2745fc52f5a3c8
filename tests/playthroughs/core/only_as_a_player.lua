-- A script has no files, processes or native code of its own: what it does outside the game goes through the driver,
-- and only into the home folder.
for _, library in ipairs({"io", "os", "debug"}) do
  assert(_G[library] == nil, library .. " is there")
end
assert(package.loadlib == nil and package.cpath == "")
assert(not pcall(require, "lfs"), "a native module was found")

for _, name in ipairs({"../escape", "/etc/passwd", "..", ""}) do
  assert(not pcall(remove_file, name), name)
  assert(not pcall(make_marker, name), name)
  assert(not pcall(note, name, 1), name)
end

start("test_cellar")
idle()
tap("Key")
wait_until(function() return checkpoints()[1] == "TakeKey" end)
assert(not pcall(make_marker, "DARivo.vur"), "a marker took the place of the save file")
note("key", 1.5)
expect(tonumber(noted("key")), 1.5)
expect(noted("nothing"), nil)
expect(remove_file("nothing"), false)
