#include "engine/tween/path.h"
#include "engine/world/describe.h"
#include "support/world_test.h"

namespace {

using Tweens = WorldTest;

struct Runner : Component {
  int laps = 0;
  void LapCompleted() {
    ++laps;
    Tween::MoveAlong(object, Path::Named("Track"), {.message = "LapCompleted"});
  }
};

}  // namespace

DESCRIBE(Runner, Component) { MESSAGE(LapCompleted); }

TEST_F(Tweens, EasesRunFromZeroToOneOnTheStandardCurves) {
  for (int i = 0; i < static_cast<int>(Ease::punch); ++i) {
    EXPECT_NEAR(Eased(Ease{i}, 0), 0, 1e-3) << NameOf(Ease{i});
    EXPECT_NEAR(Eased(Ease{i}, 1), 1, 1e-3) << NameOf(Ease{i});
  }
  EXPECT_NEAR(Eased(Ease::easeOutSine, 0.5f), 0.7071, 1e-4);
  EXPECT_NEAR(Eased(Ease::easeOutBounce, 0.5f), 0.7656, 1e-4);
  EXPECT_NEAR(Eased(Ease::easeInQuad, 10.f, 20.f, 2), 50, 1e-4);
}

TEST_F(Tweens, AMoveReportsItsEndAndCanBeStartedAgainOrStopped) {
  Build("{Track: {position: [5, 0, 2], Path: {points: [[0, 0], [3, 0], [6, 0]]}}, Fly: {Runner: {}}}");
  EXPECT_NEAR(Path::Named("Track")->Length(), 6, 1e-3);
  const Ref<Runner> runner = World::Get("Fly")->Get<Runner>();
  runner->LapCompleted();
  RunSeconds(1.5f);
  Tween::Stop(runner->object);
  RunSeconds(2);
  EXPECT_EQ(runner->laps, 2);
  EXPECT_LT(glm::distance(runner->object->Position(), Vec3(8, 0, 2)), 0.15);
}
