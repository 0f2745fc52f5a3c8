#include <gmock/gmock.h>

#include "chapters/ch5_attic_bunny/snotty_bunny/snotty_bunny_level.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/vacuum.h"
#include "core/player/move_fly.h"
#include "core/player/move_head.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "5_02_SnottyBunny";

class BunnyRoomTest : public PlayerTest {
 protected:
  static Ref<scene_5_02_Main> Room() { return MainRoom()->object->Get<scene_5_02_Main>(); }
  static void Enter() {
    LoadLevel(kLevel);
    RunSeconds(3);
  }
};

// The head's phase: the dog on the second stick, the walking phase's obstacles and the bunny's off, the body's hints
// asleep in the left mound; the body change turns the room's floor into his, frees the floor of the dog's obstacle and
// takes the taps off the bunny's own box.
TEST_F(BunnyRoomTest, TheRoomStartsInTheHeadsPhaseAndChangesToTheWalkingOne) {
  Enter();
  EXPECT_TRUE(AGlimkin::MoveFly.flying502);
  EXPECT_EQ(Globals::devirez->object->tag, "Devirez");
  EXPECT_EQ(Boy()->object->tag, "Glimkin");
  const Ref<scene_5_02_Main> room = Room();
  for (const Ref<Object>& off :
       {room->walkingBottomObstacle, room->walkingTopObstacle, room->snottyEndingObstacle, room->snottyEatingObstacle})
    EXPECT_FALSE(off->IsActive()) << off->name;
  EXPECT_TRUE(room->devirezBottomObstacle->IsActive());
  EXPECT_FALSE(room->glimkinWalking->Get<DreamHintManager>()->IsEnabled());
  // His body lies headless in the left mound.
  EXPECT_TRUE(room->glimkinWalking->IsActive());
  EXPECT_NEAR(room->glimkinWalking->Position().x, room->Helper("WalkingStartHelper")->Position().x, 0.01f);

  room->ChangeGroundCollidersToWalking();
  EXPECT_EQ(room->groundColliderRoom->tag, "GroundCollider");
  EXPECT_FALSE(room->groundColliderUnderFloor->IsActive());
  EXPECT_TRUE(room->walkingBottomObstacle->IsActive());
  EXPECT_TRUE(room->walkingTopObstacle->IsActive());
  EXPECT_FALSE(room->devirezBottomObstacle->IsActive());
  EXPECT_FALSE(room->npcs["SnottyBunny"]->Child("Collider")->Get<BoxCollider>()->IsEnabled());
}

// In either phase a tap anywhere from the boards up to the ceiling answers someone: in the head's phase the floor's
// taps roll the head and the air's fly the dog, with no band between them where the room's own floor, his only later,
// takes the tap and does nothing.
TEST_F(BunnyRoomTest, EveryTapFromTheBoardsUpAnswersTheHeadTheDogOrAThing) {
  Enter();
  const auto checkTheTaps = [] {
    for (float x = -24; x <= 20; x += 2)
      for (float y = -7.25f; y < 7; y += 0.25f) {
        const Ref<PickCollider> hit = UserInterfaceManager::ColliderAt({x, y});
        ASSERT_TRUE(hit) << "nothing at " << x << ", " << y;
        EXPECT_THAT(hit->object->tag, testing::AnyOf("GroundCollider", "GroundColliderDevirez", "ItemCollider"))
            << hit->object->name << " at " << x << ", " << y;
      }
  };
  checkTheTaps();
  Room()->ChangeGroundCollidersToWalking();
  checkTheTaps();
}

// The crash-landing: neither the dog nor the head is seen for the first three seconds, the input locked all through;
// at its end the dog flies over the head, the head rolls faster, and "AfterStart" is written. Played again from that
// checkpoint, the crash is not, and the head rolls at its usual speed.
TEST_F(BunnyRoomTest, TheCrashLandingEndsInAfterStartAndIsNotPlayedAgainFromIt) {
  LoadLevel(kLevel);
  RunSeconds(2);
  EXPECT_FALSE(Globals::devirez->animations->meshRenderer->IsEnabled());
  EXPECT_FALSE(Boy()->ShownAnimations()->meshRenderer->IsEnabled());
  EXPECT_TRUE(IsInputLocked());
  ASSERT_TRUE(RunUntil([] { return Globals::devirez->animations->IsPlaying("crashland_loop"); }, 15));
  EXPECT_TRUE(IsInputLocked());
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 10));
  EXPECT_EQ(Globals::devirez->animations->Playing(), "fly_happy");
  EXPECT_EQ(AGlimkin::MoveRoll.rollSpeed, 400);
  EXPECT_FLOAT_EQ(Boy()->object->Position().z, -1.45f);
  ASSERT_EQ(LevelSerializer::SavedGames()["5_02_snottybunny"].size(), 1u);
  EXPECT_EQ(LevelSerializer::SavedGames()["5_02_snottybunny"][0].Name, "AfterStart");

  LoadLevel(kLevel);
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 5));
  EXPECT_TRUE(Globals::devirez->object->IsActive());
  EXPECT_EQ(Globals::devirez->animations->Playing(), "fly_happy");
  EXPECT_EQ(AGlimkin::MoveRoll.rollSpeed, 325);
}

// After the hug the dog flies to its place by the door in four seconds, facing left all the way, and only there turns
// to him.
TEST_F(BunnyRoomTest, TheDogFliesToTheDoorFacingLeftAndThenTurnsToHim) {
  LoadLevel(kLevel);
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 20));
  const Ref<scene_5_02_Main> room = Room();
  const Ref<Glimkin> dog = Globals::devirez;
  const Vec3 end = room->Helper("DevirezEndHelper")->Position();
  Boy()->object->SetPosition(Vec3(end.x + 2, Boy()->object->Position().y, Boy()->object->Position().z));
  const float depth = dog->object->Position().z;

  room->Run(room->StartDevirezEndingCoroutineSequence());
  for (int second = 0; second < 4; ++second) {
    EXPECT_EQ(dog->Facing(), Glimkin::kLeft);
    RunSeconds(0.95f);
  }
  RunSeconds(0.2f);
  EXPECT_THAT(dog->object->Position(), IsNear(end, 0.01f));
  EXPECT_FLOAT_EQ(dog->object->Position().z, depth);
  EXPECT_EQ(dog->Facing(), Glimkin::kRight);
}

// His body lies headless until the head comes onto it; played again from a checkpoint written after that, it has its
// head as soon as it is seen.
TEST_F(BunnyRoomTest, HisBodyHasItsHeadOnceItHasIt) {
  LoadLevel(kLevel);
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 20));
  const Ref<Skeleton> body = Room()->glimkinWalking->Get<AnimationsFramework>()->skeletonAnimation;
  EXPECT_EQ(body->Skin(), "headless");
  World::Get("Subroom_Main/VacuumWind")->Get<mono_5_02_VacuumWind>()->finishedFirstStage = true;
  // As soon as the room is shown again.
  ComeBackFromACheckpoint(kLevel, 0.5f);
  ASSERT_FALSE(FadeManager::blockFadeManager);
  EXPECT_EQ(Boy()->object, Room()->glimkinWalking);
  EXPECT_EQ(Room()->glimkinWalking->Get<AnimationsFramework>()->skeletonAnimation->Skin(), "default");
}

// With his body he walks through the hose's wind: it takes only his head.
TEST_F(BunnyRoomTest, TheWindLeavesHisBodyBe) {
  LoadLevel(kLevel);
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 20));
  const Ref<mono_5_02_VacuumWind> wind = World::Get("Subroom_Main/VacuumWind")->Get<mono_5_02_VacuumWind>();
  wind->finishedFirstStage = true;
  MainRoom()->Item<item_5_02_Vacuum>("Vacuum")->pipeSuction = true;
  ComeBackFromACheckpoint(kLevel, 3);
  ASSERT_EQ(Boy()->object, Room()->glimkinWalking);

  const Ref<mono_5_02_VacuumWind> restored = World::Get("Subroom_Main/VacuumWind")->Get<mono_5_02_VacuumWind>();
  restored->inWind = false;
  const Vec3 mouth = Vec3(Vec2(restored->object->Position()), Boy()->object->Position().z);
  Boy()->object->SetPosition(mouth);
  RunSeconds(2);
  EXPECT_FALSE(restored->inWind);
  EXPECT_FALSE(restored->headWithBody);
  EXPECT_FALSE(IsInputLocked());
  EXPECT_EQ(Vec2(Boy()->object->Position()), Vec2(mouth));
}

}  // namespace
