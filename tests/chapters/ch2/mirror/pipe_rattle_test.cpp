/*
 * Builds pipes and a gauge needle from small scene descriptions and samples them frame by frame,
 * because they move all the time and only their extremes can be checked. The pipes are looked up
 * in a static dictionary and the gauge takes its water through a static setter, so both outlive
 * the objects of a single test.
 */
#include "chapters/ch2/mirror/mirror.h"
#include "support/player_test.h"

namespace {

class PipeRattleTest : public PlayerTest {
 protected:
  static auto& Pipes() { return mono_2_04A_PipeThrilling::pipeDictionary; }
  static Ref<mono_2_04A_PipeThrilling> Pipe(std::string_view name) {
    return World::Get(name)->Get<mono_2_04A_PipeThrilling>();
  }
};

// The rattles are known by name only while their level is loaded: the next level must not find the last one's.
TEST_F(PipeRattleTest, ALevelThatIsLeftForgetsItsPipes) {
  Build(R"(
    Feed: {mono_2_04A_PipeThrilling: {}}
    Drain: {mono_2_04A_PipeThrilling: {}}
  )");
  RunFrames(1);
  ASSERT_EQ(Pipes().size(), 2u);
  Globals::LoadLevel("test_yard");
  EXPECT_TRUE(Pipes().empty());
  RunSeconds(2);
  EXPECT_TRUE(Pipes().empty());
}

TEST_F(PipeRattleTest, ARattleShakesAboutWhereItStoodAndComesBackToRest) {
  Build(R"(
    Feed: {position: [2, 3], rotation: 10, mono_2_04A_PipeThrilling: {}, /Flange: {rotation: 20}}
  )");
  RunFrames(1);
  const Ref<mono_2_04A_PipeThrilling> feed = Pipe("Feed");
  const Ref<Object> flange = World::Get("Feed/Flange");
  // The scene gives 10 and 20 degrees, yet both read 0 after the first frame, so the turn measured
  // below counts from 0.
  EXPECT_FLOAT_EQ(feed->object->Rotation(), 0);
  EXPECT_FLOAT_EQ(flange->Rotation(), 0);

  feed->StartThrill();
  float furthest = 0, turned = 0;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    furthest = std::max(furthest, glm::distance(Vec2(feed->object->Position()), Vec2(2, 3)));
    turned = std::max(turned, std::abs(flange->Rotation()));
    // A second start leaves it going where it was.
    if (frame == 30) {
      const float clock = feed->progress;
      feed->StartThrill();
      EXPECT_EQ(feed->progress, clock);
    }
  }
  EXPECT_GT(furthest, 0.03f);
  // A shake of up to 0.07 on each axis reaches at most its diagonal, about 0.099; the 1e-4 allows
  // for rounding.
  EXPECT_LE(furthest, 0.07f * std::sqrt(2.f) + 1e-4f);
  EXPECT_GT(turned, 0.5f);
  EXPECT_LE(turned, 1.5f + 1e-4f);

  feed->StopThrill();
  RunFrames(1);
  EXPECT_EQ(Vec2(feed->object->Position()), Vec2(2, 3));
  EXPECT_FLOAT_EQ(flange->Rotation(), 0);
  EXPECT_EQ(feed->progress, -1);
}

TEST_F(PipeRattleTest, TheGaugeSwingsToTheWaterAndTremblesTheMoreTheFurtherItIsTurned) {
  Build(R"(Needle: {mono_2_04A_Meter: {}})");
  const Ref<Object> needle = World::Get("Needle");
  const auto swing = [&](float water) {
    mono_2_04A_Meter::SetProgress(water);
    // Lets the needle reach its new angle first, so that the 60 frames sampled below hold the
    // trembling alone.
    RunSeconds(6);
    float least = 360, most = -360;
    for (int frame = 0; frame < 60; ++frame, RunFrames(1)) {
      least = std::min(least, needle->Rotation());
      most = std::max(most, needle->Rotation());
    }
    return std::pair(least, most);
  };
  const auto [restLeast, restMost] = swing(0);
  EXPECT_NEAR(restMost, 0, 0.5f);
  EXPECT_NEAR(restLeast, -5, 0.5f);
  const auto [fullLeast, fullMost] = swing(1);
  EXPECT_NEAR(fullMost, -136, 1);
  // At full water the tremble is 136 * 0.12 + 5 = 21.32 degrees, so the needle dips to about
  // -157.3; at 0 only the 5 remain.
  EXPECT_NEAR(fullLeast, -136 - (136 * 0.12f + 5), 1);
  mono_2_04A_Meter::SetProgress(0);
}

}  // namespace
