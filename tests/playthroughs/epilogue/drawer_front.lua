-- The diary lies in the chest's middle drawer. A hand aims at the drawer, not at its middle: a tap towards either end
-- of its front opens it, and a tap on the chest's other drawers or on the wall above does not.
local epilogue = require("lib.epilogue")

start("6_01_Epilog")
epilogue.save_grandpa()
idle()
approach("Drawer")
idle()
local drawer = object("Drawer")
for _, miss in ipairs({{0, 1.4}, {0, -1.4}, {-0.6, 2.6}}) do
  tap(drawer.x + miss[1], drawer.y + miss[2])
  idle()
  expect(subroom(), "Subroom_Main")
end
for _, aim in ipairs({{-0.75, 0.3}, {0.7, -0.4}, {-1.45, 0.1}, {1.4, -0.3}}) do
  tap(drawer.x + aim[1], drawer.y + aim[2])
  until_playing("Glimkin", "drawer_reach", 10)
  until_in("Subroom_Drawer", 10)
  idle()
  epilogue.close_the_diary()
  idle()
end
