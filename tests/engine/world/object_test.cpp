#include "engine/world/object.h"

#include "engine/world/delegate.h"
#include "support/world_test.h"

namespace {

using Objects = WorldTest;

}  // namespace

// The turn and the scale in the world are kept with the place, and follow every change above: a turn, a mirror, a new
// parent.
TEST_F(Objects, ATurnAndAScaleInTheWorldFollowTheirAncestors) {
  Build("Room: {rotation: 30, scale: [2, 2], /Shelf: {rotation: 15, scale: [1, 3], /Cup: {rotation: 5}}}\nFloor: {}");
  const Ref<Object> room = World::Get("Room"), cup = World::Get("Room/Shelf/Cup");
  EXPECT_FLOAT_EQ(cup->Rotation(), 50);
  EXPECT_EQ(cup->Scale(), Vec3(2, 6, 1));
  room->SetLocalRotation(-10);
  EXPECT_FLOAT_EQ(cup->Rotation(), 10);
  // Under a mirror a local turn counts the other way.
  room->SetLocalScale(Vec2(-2, 2));
  EXPECT_FLOAT_EQ(cup->Rotation(), -30);
  EXPECT_EQ(cup->Scale(), Vec3(-2, 6, 1));
  cup->SetParent(World::Get("Floor"));
  EXPECT_FLOAT_EQ(cup->Rotation(), -30);
  EXPECT_EQ(cup->Scale(), Vec3(-2, 6, 1));
  World::Get("Floor")->SetLocalRotation(20);
  EXPECT_FLOAT_EQ(cup->Rotation(), -10);
}

// A handler that changes the list while it is called changes only the later calls, and a copy is a list of its own.
TEST_F(Objects, ADelegateCalledWhileItChangesCallsTheListAsItWas) {
  Delegate<> delegate;
  std::string calls;
  delegate.Add([&] {
    calls += "a";
    if (calls == "a") delegate.Add([&] { calls += "b"; });
  });
  delegate();
  EXPECT_EQ(calls, "a");
  delegate();
  EXPECT_EQ(calls, "aab");
  const Delegate<> copy = delegate;
  delegate.Clear();
  copy();
  delegate();
  EXPECT_EQ(calls, "aabab");
  EXPECT_FALSE(delegate.HasHandlers());
  EXPECT_TRUE(copy.HasHandlers());
}
