#include "engine/physics/physics.h"

#include "engine/physics/pick_collider.h"
#include "support/thread_clock.h"
#include "support/world_test.h"

namespace {

using Physics2D = WorldTest;

struct Witness : Component {
  std::string seen;

  void OnTriggerEnter(Ref<Collider2D> other) override { seen += "+" + other->object->name; }
  void OnTriggerExit(Ref<Collider2D> other) override { seen += "-" + other->object->name; }
  void OnPointerEnter() override { seen += "enter "; }
  void OnPointerDown() override { seen += "down "; }
  void OnPointerDrag() override { seen += "drag "; }
  void OnPointerExit() override { seen += "exit "; }
};

}  // namespace

TEST_F(Physics2D, ABallThatIsTurnedRollsUpASlopeByFriction) {
  Build(R"(
Hill: {PolygonCollider2D: {friction: 1, points: [[-5, 0], [2, 0], [22, 5], [22, -3], [-5, -3]]}}
Ball: {position: [0, 1], Body2D: {}, CircleCollider2D: {radius: 1}})");
  const Ref<Object> ball = World::Get("Ball");
  const auto rollFourSeconds = [&](float friction) {
    ball->SetPosition(Vec2(0, 1));
    ball->Get<Body2D>()->velocity = {};
    ball->Get<Collider2D>()->friction = friction;
    for (int frame = 0; frame < 240; ++frame) {
      ball->Get<Body2D>()->MoveRotation(ball->Rotation() - 4);
      RunFrames(1);
    }
    return ball->Position();
  };
  EXPECT_GT(rollFourSeconds(1).y, 3.5);
  EXPECT_NEAR(rollFourSeconds(0).x, 0, 0.1);
}

TEST_F(Physics2D, TriggersAndRaysFeelCollidersMovedByTheirObjects) {
  Build(R"(
Pool: {BoxCollider2D: {size: [4, 4], isTrigger: true}}
Stone: {layer: 9, position: [10, 0], scale: [-2, 1], BoxCollider2D: {}})");
  const Ref<Witness> witness = World::Get("Pool")->Add<Witness>();
  for (const float x : {10.f, 2.5f, 0.f, 6.f}) {
    World::Get("Stone")->SetX(x);
    RunFrames(1);
  }
  EXPECT_EQ(witness->seen, "+Stone-Stone");
  EXPECT_EQ(Physics::Ray({0, 0}, {1, 0}, 20)->distance, 0);
  EXPECT_NEAR(Physics::Ray({0, 0}, {1, 0}, 20, MaskOf(9))->distance, 5, 1e-4);
  EXPECT_FALSE(Physics::Ray({0, 0}, {1, 0}, 4, MaskOf(9)));
  // A shape that changes is felt at once, as is one whose parent moves.
  World::Get("Stone")->Get<BoxCollider2D>()->size = {4, 1};
  EXPECT_NEAR(Physics::Ray({0, 0}, {1, 0}, 20, MaskOf(9))->distance, 2, 1e-4);
  World::Get("Stone")->SetParent(World::Get("Pool"));
  World::Get("Pool")->SetX(3);
  EXPECT_NEAR(Physics::Ray({0, 0}, {1, 0}, 20, MaskOf(9))->distance, 5, 1e-4);
  EXPECT_FALSE(Physics::Ray({0, 0}, {0, 1}, 20, MaskOf(9)));
}

// A pool of forty grubs kept in one place, every one overlapping every other, is still told each coming and going once,
// and a step stays cheap.
TEST_F(Physics2D, ACrowdOfTriggersInOnePlaceIsToldOnceAndCheaply) {
  std::string crowd;
  for (int i = 0; i < 40; ++i)
    crowd += "Grub" + std::to_string(i) + ": {CircleCollider2D: {radius: 0.4, isTrigger: true}}\n";
  Build(crowd + "Stone: {position: [10, 0], BoxCollider2D: {}}");
  const Ref<Witness> witness = World::Get("Grub0")->Add<Witness>();
  std::vector<double> costs;
  for (int frame = 0; frame < 120; ++frame) {
    World::Get("Stone")->SetX(frame == 60 ? 0.f : 10.f);
    const double before = ThreadMilliseconds();
    RunFrames(1);
    costs.push_back(ThreadMilliseconds() - before);
  }
  EXPECT_EQ(witness->seen.substr(witness->seen.size() - 12), "+Stone-Stone");
  EXPECT_EQ(std::ranges::count(witness->seen, '+'), 40) << "each of the others once, and the stone";
  std::ranges::sort(costs);
  EXPECT_LT(costs[costs.size() / 2], 1.0 * kCostAllowance);
}

// Overlaps are looked for only where something hears of them: two hundred grubs heaped in one place, which nothing on
// them hears, cost a step next to nothing, and a witness among them is still told of each of the others.
TEST_F(Physics2D, TriggersThatNothingHearsCostNothing) {
  std::string heap;
  for (int i = 0; i < 200; ++i)
    heap += "Grub" + std::to_string(i) + ": {CircleCollider2D: {radius: 0.4, isTrigger: true}}\n";
  Build(heap + "Stone: {position: [10, 0], BoxCollider2D: {}}");
  RunFrames(2);
  std::vector<double> costs;
  for (int frame = 0; frame < 60; ++frame) {
    const double before = ThreadMilliseconds();
    RunFrames(1);
    costs.push_back(ThreadMilliseconds() - before);
  }
  std::ranges::sort(costs);
  EXPECT_LT(costs[costs.size() / 2], 0.3 * kCostAllowance);

  const Ref<Witness> witness = World::Get("Grub7")->Add<Witness>();
  RunFrames(1);
  EXPECT_EQ(std::ranges::count(witness->seen, '+'), 199);
  World::Get("Grub7")->SetX(5);
  RunFrames(1);
  EXPECT_EQ(std::ranges::count(witness->seen, '-'), 199);
}

// Grubs that swim along a long, ragged wall, inside the box that bounds it but clear of it, cost a step little: only
// the stretch of wall beside each is looked at. The one that swims into it is told, and told when it leaves.
TEST_F(Physics2D, TriggersBesideALongWallCostLittleAndFeelItWhenTheyTouchIt) {
  std::string wall = "Wall: {PolygonCollider2D: {points: [[-20, -2], [-20, 5]";
  for (int i = 0; i <= 80; ++i) wall += ", [" + std::to_string(-20 + i * 0.5) + ", " + (i % 2 ? "0.3" : "0") + "]";
  wall += ", [20, 5], [20, -2]]}}\n";
  std::string grubs;
  for (int i = 0; i < 36; ++i)
    grubs += "Grub" + std::to_string(i) + ": {position: [" + std::to_string(-17.5 + i) +
             ", 1.2], CircleCollider2D: {radius: 0.4, isTrigger: true}}\n";
  Build(wall + grubs);
  const Ref<Witness> witness = World::Get("Grub0")->Add<Witness>();
  std::vector<double> costs;
  for (int frame = 0; frame < 120; ++frame) {
    World::Get("Grub0")->SetY(frame >= 60 && frame < 90 ? 0.6f : 1.2f);
    const double before = ThreadMilliseconds();
    RunFrames(1);
    costs.push_back(ThreadMilliseconds() - before);
  }
  EXPECT_EQ(witness->seen, "+Wall-Wall");
  std::ranges::sort(costs);
  EXPECT_LT(costs[costs.size() / 2], 0.1 * kCostAllowance);
}

// A grub's look starts inside its own body, the water it swims in and a pipe's shadow.
TEST_F(Physics2D, ARayLooksPastWhatRaysIgnoreAndTheShadowsUnlessItNamesThem) {
  Build(R"(
Body: {layer: 2, CircleCollider2D: {radius: 0.3}}
Water: {layer: 2, PolygonCollider2D: {points: [[-9, -9], [9, -9], [9, 9], [-9, 9]]}}
Shadow: {layer: 8, BoxCollider2D: {size: [4, 4]}}
Wall: {position: [6, 0], BoxCollider2D: {}})");
  const auto hit = Physics::Ray({0, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object->name, "Wall");
  EXPECT_NEAR(hit->distance, 5.5f, 1e-4);
  for (const int layer : {kIgnoreRaysLayer, kShadowCastersLayer})
    EXPECT_EQ(Physics::Ray({0, 0}, {1, 0}, 10, MaskOf(layer))->distance, 0) << layer;
}

TEST_F(Physics2D, ThePointerHitsEveryShapeButTellsOnlyTheNearest) {
  Build(R"(
Far: {z: 5, BoxCollider: {size: [9, 9]}}
Near: {z: -1, CapsuleCollider: {height: 6, angle: 90}, SphereCollider: {radius: 9, enabled: false}})");
  EXPECT_EQ(Picking::RayAt({2.9f, 0}).size(), 2u);
  EXPECT_EQ(Picking::RayAt({0, 2}).size(), 1u);
  const Ref<Witness> witness = World::Get("Near")->Add<Witness>();
  Picking::DispatchPointer(Vec2(2, 0), true);
  Picking::DispatchPointer(Vec2(0, 2), true);
  Picking::DispatchPointer(std::nullopt, false);
  EXPECT_EQ(witness->seen, "enter down exit drag ");
}

// Something that dies in the water is given a body while the game runs, and sinks slowly in it.
TEST_F(Physics2D, ABodyAddedWhileTheGameRunsSinksByItsOwnGravity) {
  Build("Larva: {position: [0, 0]}\nStone: {position: [3, 0]}");
  RunFrames(2);
  World::Get("Larva")->Add<Body2D>()->gravityScale = 0.01f;
  World::Get("Stone")->Add<Body2D>()->gravityScale = 0.06f;
  RunFrames(120);
  // Two seconds of a fall from rest: half of g times the scale times four.
  EXPECT_NEAR(World::Get("Larva")->Position().y, -0.5f * 9.81f * 0.01f * 4, 0.02f);
  EXPECT_NEAR(World::Get("Stone")->Position().y, -0.5f * 9.81f * 0.06f * 4, 0.05f);
  EXPECT_EQ(World::Get("Stone")->Position().x, 3);
}
