#include "chapters/ch5_attic_bunny/snotty_bunny/mounds.h"

#include <gmock/gmock.h>

#include "chapters/ch5_attic_bunny/snotty_bunny/fear.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/lamp.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/snotty_bunny_level.h"
#include "core/player/move_component.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "5_02_SnottyBunny";

class MoundsTest : public PlayerTest {
 protected:
  static Ref<item_5_02_SnotMoundRight> Right() { return MainRoom()->Item<item_5_02_SnotMoundRight>("SnotMoundRight"); }
  static Ref<item_5_02_SnotMoundLeft> Left() { return MainRoom()->Item<item_5_02_SnotMoundLeft>("SnotMoundLeft"); }
  static float HelperX(const AItem& mound, std::string_view helper) { return mound.helpers[helper]->Position().x; }
  static Ref<mono_5_02_DevirezFearObject> FearOf(const AItem& mound) {
    return mound.object->Child("ColliderDevirezFear")->Get<mono_5_02_DevirezFearObject>();
  }
  static void PutHeadAt(float x) { Boy()->object->SetPosition(Vec2(x, Boy()->object->Position().y)); }
  static void Enter() {
    LoadLevel(kLevel);
    ASSERT_TRUE(
        RunUntil([] { return !LevelSerializer::SavedGames()["5_02_snottybunny"].empty() && !IsInputLocked(); }, 30));
    RunSeconds(0.5f);
  }
};

// The head must sit in the mound 0.8 s before it counts as lit; its light and the dog's light area follow the head at
// once. A head that passes through in less time still lights it when the delay ends, until it next leaves.
TEST_F(MoundsTest, TheRightMoundIsLitByTheHeadAfterADelayThatAPassingHeadStillSetsOff) {
  Enter();
  const Ref<item_5_02_SnotMoundRight> mound = Right();
  const float middle = mound->object->Position().x;
  EXPECT_FALSE(FearOf(*mound)->IsEnabled());

  PutHeadAt(middle);
  RunFrames(2);
  EXPECT_TRUE(mound->lightedByHead);
  EXPECT_TRUE(FearOf(*mound)->IsEnabled());
  RunSeconds(0.7f);
  EXPECT_FALSE(item_5_02_SnotMoundRight::globalLightedByHead);
  EXPECT_GT(mound->lightManager->valueFade, 0.9f);
  RunSeconds(0.2f);
  EXPECT_TRUE(item_5_02_SnotMoundRight::globalLightedByHead);

  PutHeadAt(HelperX(*mound, "RightHelper") + 2);
  RunFrames(2);
  EXPECT_FALSE(item_5_02_SnotMoundRight::globalLightedByHead);
  EXPECT_FALSE(FearOf(*mound)->IsEnabled());
  RunSeconds(0.7f);
  EXPECT_LT(mound->lightManager->valueFade, 0.1f);

  // Through and out again within the delay.
  PutHeadAt(middle);
  RunSeconds(0.3f);
  PutHeadAt(HelperX(*mound, "RightHelper") + 2);
  RunSeconds(0.6f);
  EXPECT_TRUE(item_5_02_SnotMoundRight::globalLightedByHead);
  PutHeadAt(middle);
  RunFrames(2);
  PutHeadAt(HelperX(*mound, "RightHelper") + 2);
  RunFrames(2);
  EXPECT_FALSE(item_5_02_SnotMoundRight::globalLightedByHead);
}

// With the lamp burning and the dog waiting right of it, the camera looks left to the bunny once each time the head
// comes in, with the input held meanwhile, and back when the head leaves to the right.
TEST_F(MoundsTest, TheCameraPansToTheBunnyOnceAnEntryAndBackWhenTheHeadLeavesToTheRight) {
  Enter();
  const Ref<item_5_02_SnotMoundRight> mound = Right();
  const Ref<SubGameScene> room = MainRoom();
  room->Item<item_5_02_Cables>("Cables")->conduct = true;
  room->Item<item_5_02_LampSwitch>("LampSwitch")->turnOn = true;
  RunFrames(2);
  const float margin = room->cameraFollowingX->leftMargin;

  PutHeadAt(mound->object->Position().x);
  RunFrames(2);
  EXPECT_TRUE(room->cameraMoved);
  EXPECT_FLOAT_EQ(room->cameraFollowingX->leftMargin, margin - 5);
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 3));
  RunSeconds(2);

  PutHeadAt(HelperX(*mound, "LeftHelper") - 1);
  RunFrames(2);
  EXPECT_TRUE(room->cameraMoved);
  PutHeadAt(mound->object->Position().x);
  RunFrames(2);
  EXPECT_FLOAT_EQ(room->cameraFollowingX->leftMargin, margin - 5);

  PutHeadAt(HelperX(*mound, "RightHelper") + 1);
  RunFrames(2);
  EXPECT_FALSE(room->cameraMoved);
  EXPECT_FLOAT_EQ(room->cameraFollowingX->leftMargin, margin);
}

// His body lies in the left mound; walking out of it he wades at 0.6 with "snot_walk", and on the boards he walks at
// 3.5 again, on to where he was going.
TEST_F(MoundsTest, HeWadesOutOfTheLeftMoundSlowlyAndWalksOnOnceOut) {
  Enter();
  const Ref<item_5_02_SnotMoundLeft> mound = Left();
  const Ref<Glimkin> body = mound->walkingGlimkin;
  MainRoom<scene_5_02_Main>()->ChangeGroundCollidersToWalking();
  Boy()->object->SetActive(false);
  Globals::glimkin = body;
  body->SetEnabled(true);
  body->agent->SetEnabled(true);
  RunFrames(2);
  EXPECT_TRUE(item_5_02_SnotMoundLeft::inSnot);

  const float goal = HelperX(*mound, "RightHelper") + 3;
  body->StartMoveSystem(Vec2(goal, body->object->Position().y));
  RunFrames(5);
  EXPECT_EQ(body->MoveSystem()->currentMovingAnimationName, "snot_walk");
  ASSERT_TRUE(RunUntil([] { return !item_5_02_SnotMoundLeft::inSnot; }, 30));
  RunFrames(2);
  EXPECT_EQ(body->MoveSystem()->currentMovingAnimationName, "walk");
  EXPECT_TRUE(body->IsWalking());
  ASSERT_TRUE(RunUntil([&] { return !body->IsWalking(); }, 10));
  EXPECT_NEAR(body->object->Position().x, goal, 0.3f);
}

}  // namespace
