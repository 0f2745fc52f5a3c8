/*
 * Checks the easing curves, moves along a path and the two ways of spacing points on one. The move
 * test chains laps through a component that gets a message at the end of each move and answers it
 * by starting the next.
 */
#include "engine/tween/path.h"
#include "engine/world/describe.h"
#include "support/world_test.h"

namespace {

using Tweens = WorldTest;

struct Lapper : Component {
  int laps = 0;
  // The move names this same method as its message, so each arrival counts a lap and sets off
  // another, until the tween is stopped. The name has to match the one described below.
  void LapCompleted() {
    ++laps;
    Tween::MoveAlong(object, Path::Named("Track"), {.message = "LapCompleted"});
  }
};

}  // namespace

DESCRIBE(Lapper, Component) { MESSAGE(LapCompleted); }

TEST_F(Tweens, EasesRunFromZeroToOneOnTheStandardCurves) {
  for (int i = 0; i < static_cast<int>(Ease::punch); ++i) {
    EXPECT_NEAR(Eased(Ease{i}, 0), 0, 1e-3) << NameOf(Ease{i});
    EXPECT_NEAR(Eased(Ease{i}, 1), 1, 1e-3) << NameOf(Ease{i});
  }
  // Half of the sine ease is sin 45°, about 0.7071.
  EXPECT_NEAR(Eased(Ease::easeOutSine, 0.5f), 0.7071, 1e-4);
  EXPECT_NEAR(Eased(Ease::easeOutBounce, 0.5f), 0.7656, 1e-4);
  // The fraction isn't capped at 1: at 2 the square is 4, so the result is 10 + 10 * 4 = 50.
  EXPECT_NEAR(Eased(Ease::easeInQuad, 10.f, 20.f, 2), 50, 1e-4);
}

TEST_F(Tweens, AMoveReportsItsEndAndCanBeStartedAgainOrStopped) {
  Build("{Track: {position: [5, 0, 2], Path: {points: [[0, 0], [3, 0], [6, 0]]}}, Fly: {Lapper: {}}}");
  EXPECT_NEAR(Path::Named("Track")->Length(), 6, 1e-3);
  const Ref<Lapper> runner = World::Get("Fly")->Get<Lapper>();
  runner->LapCompleted();
  RunSeconds(1.5f);
  Tween::Stop(runner->object);
  RunSeconds(2);
  // The direct call counts as the first lap and the arrival after one second as the second. The
  // tween is stopped half a lap later, so the two further seconds add none.
  EXPECT_EQ(runner->laps, 2);
  // Half of the 6 units from x = 5 gives 8, at the depth of the path's object. A frame moves about
  // 0.1, which the tolerance covers.
  EXPECT_LT(glm::distance(runner->object->Position(), Vec3(8, 0, 2)), 0.15);
}

TEST_F(Tweens, APathPlacedByLengthKeepsOnePaceOverLongAndShortStretches) {
  Build(
      "{Even: {position: [0, 0, 3], Path: {points: [[0, 0], [1, 1], [2, 0], [12, 4]]}},"
      " Paced: {position: [0, 0, 3], Path: {points: [[0, 0], [1, 1], [2, 0], [12, 4]], byLength: true}}}");
  // The widest and the narrowest step of forty equal steps of the fraction.
  const auto steps = [](const Path& path) {
    float widest = 0, narrowest = 1e9f;
    for (int i = 0; i < 40; ++i) {
      const float step = glm::distance(path.PointAt(i / 40.f), path.PointAt((i + 1) / 40.f));
      widest = std::max(widest, step);
      narrowest = std::min(narrowest, step);
    }
    return std::pair{widest, narrowest};
  };
  const Ref<Path> even = Path::Named("Even");
  const Ref<Path> paced = Path::Named("Paced");
  const auto [evenWidest, evenNarrowest] = steps(*even);
  // The last stretch is about 10.8 long and the two before it about 1.4, so without byLength the
  // pace differs widely.
  EXPECT_GT(evenWidest, 4 * evenNarrowest);
  const auto [pacedWidest, pacedNarrowest] = steps(*paced);
  EXPECT_LT(pacedWidest, 1.2f * pacedNarrowest);
  EXPECT_NEAR(pacedWidest * 40, paced->Length(), 0.1f * paced->Length());

  // Both run the whole curve, from its first point to its last, at the depth of their object.
  for (const Ref<Path>& path : {even, paced}) {
    EXPECT_LT(glm::distance(path->PointAt(0), Vec3(0, 0, 3)), 1e-3f);
    EXPECT_LT(glm::distance(path->PointAt(1), Vec3(12, 4, 3)), 1e-3f);
    EXPECT_LT(glm::distance(path->PointAt(1.5f), Vec3(12, 4, 3)), 1e-3f);
  }
  // New points are measured anew.
  paced->points = {{0, 0}, {0, 10}};
  // A quarter of the new line of 10 is 2.5. Lengths kept from the old curve would put the point
  // elsewhere.
  EXPECT_NEAR(paced->PointAt(0.25f).y, 2.5f, 0.05f);
}
