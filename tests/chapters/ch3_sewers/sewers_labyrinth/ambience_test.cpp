#include "presentation/effects/air_bubbles.h"
#include "support/player_test.h"

namespace {

class SewerAmbienceTest : public PlayerTest {
 protected:
  void SetUp() override {
    Random::Seed(7);
    Enter("test_drain");
  }
  static void PutHimAt(Vec2 at) { Boy()->object->SetPosition(at); }
  static int BubblesRising() {
    return static_cast<int>(std::ranges::count_if(World::All<AirBubble>(), [](auto& bubble) { return bubble->use; }));
  }
};

// A shoal with nowhere to go stays put; with a point it swims there a unit a second, its fish with it and facing
// the way they go.
TEST_F(SewerAmbienceTest, AShoalSwimsOnlyToItsOwnPointsAndItsFishFaceTheWayTheyGo) {
  Build(R"(
Stay: {mono_3_01_Fishes: {}, MoveTo: {}, position: [0, 2], /Fish1: {mono_3_01_Fish: {}, position: [0.5, 2]}}
Roam:
  mono_3_01_Fishes: {}
  MoveTo: {}
  position: [0, 0]
  /Fish1: {mono_3_01_Fish: {floating: 0}, position: [1, 0.5]}
  /Fish2: {mono_3_01_Fish: {floating: 0}, position: [-1, 0]}
  /Helpers/Helper1: {position: [-6, 0]}
)");
  const Ref<Object> roam = World::Get("Roam");
  const Ref<Object> fish = roam->Child("Fish1");
  ASSERT_TRUE(RunUntil([&] { return roam->Position().x < -0.5f; }, 40));
  EXPECT_EQ(fish->LocalScale().x, -1);
  EXPECT_NEAR(fish->Position().x - roam->Position().x, 1, 1e-3f);
  EXPECT_NEAR(fish->Position().y - roam->Position().y, 0.5f, 1e-3f);
  RunSeconds(6);
  EXPECT_NEAR(roam->Position().x, -6, 1e-3f);
  EXPECT_EQ(fish->LocalScale().x, 1);
  RunSeconds(30);
  EXPECT_EQ(World::Get("Stay")->Position(), Vec3(0, 2, 0));
}

// Rubbish turns over only when he passes its x close by, this way or that, and slows down again.
TEST_F(SewerAmbienceTest, RubbishSpinsInHisWakeOnlyWhenHePassesClose) {
  struct Case {
    float passAtY;
    float from, to;
    int turn;
  };
  for (const Case pass : {Case{1, -1, 1, 1}, Case{1, 1, -1, -1}, Case{2.5f, -1, 1, 0}, Case{1, 0.5f, 1.5f, 0}}) {
    Build("Can: {mono_3_01_SwimingThing: {}, position: [4, 0]}");
    const Ref<Object> can = World::Get("Can");
    PutHimAt({4 + pass.from, pass.passAtY});
    RunFrames(2);
    PutHimAt({4 + pass.to, pass.passAtY});
    RunFrames(1);
    const float first = can->LocalRotation();
    RunFrames(1);
    const float step = can->LocalRotation() - first;
    EXPECT_EQ(Sign(step) * (std::abs(step) > 1e-4f), pass.turn) << pass.passAtY << " " << pass.from;
    RunSeconds(3);
    const float later = can->LocalRotation();
    RunFrames(1);
    EXPECT_LT(std::abs(can->LocalRotation() - later), std::abs(step) / 10 + 1e-6f);
    EXPECT_LE(glm::distance(Vec2(can->Position()), Vec2(4, 0)), 0.1f * std::sqrt(2.f));
    can->DestroyNow();
  }
}

// A weed sways only while the camera is near it; one without its first link has nothing to sway.
TEST_F(SewerAmbienceTest, AWeedSwaysOnlyInSightAndNeedsItsFirstLink) {
  Build(R"(
Near: {mono_3_01_Weed: {}, position: [2, -3], /Bones-Root/root/bone/bone2/bone3: {}}
Far: {mono_3_01_Weed: {}, position: [40, -3], /Bones-Root/root/bone/bone2: {}}
Broken: {mono_3_01_Weed: {}, position: [3, -3], /Bones-Root/root/bone2/bone3: {}}
)");
  RunSeconds(1);
  const Ref<Object> near = World::Get("Near")->Child("Bones-Root/root/bone");
  EXPECT_NEAR(near->LocalRotation(), 90, 5);
  EXPECT_NE(near->Child("bone2")->LocalRotation(), 0);
  EXPECT_NE(near->Child("bone2/bone3")->LocalRotation(), 0);
  EXPECT_EQ(World::Get("Far")->Child("Bones-Root/root/bone")->LocalRotation(), 0);
  EXPECT_EQ(World::Get("Broken")->Child("Bones-Root/root/bone2")->LocalRotation(), 0);
}

// A vent lets bubbles go while he is within 16 of it, and none beyond.
TEST_F(SewerAmbienceTest, AVentBubblesOnlyWhileHeIsNear) {
  Build(R"(
AirBubbles: {}
Pool: {AirBubblesManager: {}}
Vent: {mono_3_01_RandomAirBubble: {distanceY: [1, 2], dX: 0.3}, position: [10, -4]}
)");
  PutHimAt({-7, -4});
  for (int i = 0; i < 20 * 60; ++i, RunFrames(1)) ASSERT_EQ(BubblesRising(), 0);
  PutHimAt({2, -4});
  EXPECT_TRUE(RunUntil([] { return BubblesRising() > 0; }, 14));
}

}  // namespace
