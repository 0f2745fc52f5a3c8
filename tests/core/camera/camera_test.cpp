/*
 * Drives the camera through its following, panning and shaking, and judges the result by where the
 * main camera stands. Tests enter a room, move the boy or start a movement, and let simulated time
 * pass before they look, since the camera trails what it follows. Margins depend on the screen
 * width, so those tests set the width before the room is made.
 */
#include "engine/physics/physics.h"
#include "support/player_test.h"

namespace {

class CameraScriptsTest : public PlayerTest {
 protected:
  static Vec2 View() { return Camera::Main()->object->Position(); }
};

}  // namespace

TEST_F(CameraScriptsTest, FollowsHisHeadWithinTheMargins) {
  Enter("test_gym");
  EXPECT_THAT(View(), IsNear(Vec2(-2, 0), 0.001f));

  Tap({3, -5});
  Settle();
  EXPECT_LT(View().x, 2.5f) << "it trails him";
  RunSeconds(4);
  EXPECT_NEAR(View().x, Boy()->GetHeadHelper()->Position().x, 0.1f);

  Tap({14, -5});
  RunSeconds(8);
  // He is sent to x 14, but the view stops at the right margin, 6.
  EXPECT_THAT(View(), IsNear(Vec2(6, 0), 0.01f));

  MainRoom()->cameraFollowingX->DisableFollowing();
  Tap({2, -5});
  Settle();
  EXPECT_NEAR(View().x, 6, 0.01f);
}

TEST_F(CameraScriptsTest, OnlyANarrowScreenChangesTheMargins) {
  for (const auto& [width, left] : {std::pair(960, -4.56f), std::pair(1680, -2.f)}) {
    Screen::width = width;
    Enter("test_gym");
    EXPECT_NEAR(View().x, left, 0.001f) << width;
  }
}

// The three narrower widths end at 0 on the right, while 1280 keeps the even range of -12 to 12.
// The left margin does not change steadily with the width, so it is listed for each case.
TEST_F(CameraScriptsTest, ARoomMayKeepToItsRightEdgeOnNarrowScreens) {
  struct Case {
    int width;
    float left, right;
  };
  for (const Case& each : {Case{960, -3, 0}, Case{1100, -1, 0}, Case{1180, -12.65f, 0}, Case{1280, -12, 12}}) {
    Screen::width = each.width;
    const std::string room = "Room" + std::to_string(each.width);
    Build(room + ": {CameraFollowingX: {keepsRightEdgeOnNarrowScreens: true}}");
    const Ref<CameraFollowingX> following = World::Get(room)->Get<CameraFollowingX>();
    EXPECT_NEAR(following->leftMargin, each.left, 0.01f) << each.width;
    EXPECT_NEAR(following->rightMargin, each.right, 0.01f) << each.width;
  }
}

TEST_F(CameraScriptsTest, PansQueueAndAStoppedOneFreesTheQueue) {
  Enter("test_gym");
  const Ref<CameraMovement> camera = MainRoom()->cameraMovement;
  // Targets are offsets from where the camera stands when a pan's turn comes. From (-2, 0) the
  // first passes (-2, 2) halfway and ends at (-2, 4); the second is at (0, 4) after half its time.
  MainRoom()->Run(camera->MoveToSequenceCoroutine({0, 4}, Ease::linear, 1));
  const SequenceHandle second = MainRoom()->Run(camera->MoveToSequenceCoroutine({4, 0}, Ease::linear, 1));
  RunSeconds(0.5f);
  EXPECT_THAT(View(), IsNear(Vec2(-2, 2), 0.15f));
  RunSeconds(1);
  EXPECT_THAT(View(), IsNear(Vec2(0, 4), 0.15f));

  second.Stop();
  MainRoom()->Run(camera->MoveToSequenceCoroutine({0, -4}, Ease::linear, 0));
  RunFrames(1);
  EXPECT_NEAR(View().y, 0, 0.001f);
}

TEST_F(CameraScriptsTest, AShakeMovesTheCameraUntilItsTimeIsUpOrItIsStopped) {
  Enter("test_gym");
  const auto sweep = [] {
    Polygon places;
    for (int frame = 0; frame < 30; ++frame, RunFrames(1)) places.push_back(View());
    return Rect::Around(places).Size();
  };
  // A strength of 0.5 swings to both sides, so the places seen span about 1 by 1. A time of 0
  // means no end: that shake runs on until StopThrill.
  for (const float time : {1.f, 0.f}) {
    Shake(0.5f, time);
    EXPECT_THAT(sweep(), IsNear(Vec2(1, 1), 0.15f)) << time;
    RunSeconds(1);
    EXPECT_EQ(sweep() == Vec2(0), time > 0) << time;
  }
  MainRoom()->cameraThrilling->StopThrill();
  RunFrames(1);
  EXPECT_THAT(View(), IsNear(Vec2(-2, 0), 0.001f));
}

TEST_F(CameraScriptsTest, FollowsHimUpAndDownWithinItsOwnMargins) {
  Enter("test_drain");
  Boy()->object->Get<Body2D>()->gravityScale = 0;
  const Ref<CameraFollowingY> following = MainRoom()->cameraFollowingY;
  following->followingOffsetY = 1;
  // With the offset of 1 the view would be at 1, 5 and -2.5; the margins hold the last two at 2
  // and -1. Gravity is off so that he stays at the height set.
  for (const auto& [height, view] : {std::pair(0.f, 1.f), std::pair(4.f, 2.f), std::pair(-3.5f, -1.f)}) {
    Boy()->object->SetY(height);
    RunSeconds(5);
    EXPECT_NEAR(View().y, view, 0.05f);
  }
  following->SetTargetFollowingOffsetY(4);
  RunSeconds(2);
  EXPECT_NEAR(View().y, -1, 0.05f) << "a target offset alone moves nothing";
}
