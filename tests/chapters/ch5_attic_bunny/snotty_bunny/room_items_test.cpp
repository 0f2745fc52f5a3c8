#include "chapters/ch5_attic_bunny/snotty_bunny/room_items.h"

#include <gmock/gmock.h>

#include "chapters/ch5_attic_bunny/snotty_bunny/snotty_bunny_level.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/vacuum.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "5_02_SnottyBunny";
constexpr char kNextLevel[] = "5_05B_PossessedGrandpa";

class RoomItemsTest : public PlayerTest {
 protected:
  static Ref<item_5_02_Box> Box() { return MainRoom()->Item<item_5_02_Box>("Box"); }
  static Ref<item_5_02_Door> Door() { return MainRoom()->Item<item_5_02_Door>("Door"); }
  // A new game, past the crash-landing.
  static bool Saved(std::string_view checkpoint) {
    for (const SaveEntry& entry : LevelSerializer::SavedGames()["5_02_snottybunny"])
      if (entry.Name == checkpoint) return true;
    return false;
  }
  static void Enter() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return Saved("AfterStart") && !IsInputLocked(); }, 40));
  }
  static float BoxHeight() { return Box()->animations->BonePosition("box").y; }
  // The window's top left pane, 1.4 units up and to the left of its middle while it is whole.
  static float PaneFlown() {
    const Ref<AItem> window = MainRoom()->Item("Window");
    return glm::distance(window->animations->BonePosition("pane_tl"),
                         Vec2(window->object->Position()) + Vec2(-0.6f, 0.6f));
  }
  static bool WindowFrontShown() {
    return MainRoom()->Item("Window")->object->Child("Mesh/bg_window_mask")->IsActive();
  }
};

// The crash bursts the window and knocks the box from the shelf to the boards; the dog's strike plays it, in front
// of the dog, which is afraid of it a while and then glad. A checkpoint brings both back as they were left: the window
// broken, without its front, the box lying on the boards, played, and deaf to taps.
TEST_F(RoomItemsTest, TheCrashBreaksTheWindowAndDropsTheBoxWhichTheDogPlaysAndBothComeBackSo) {
  LoadLevel(kLevel);
  RunFrames(10);
  EXPECT_LT(PaneFlown(), 0.1f);
  EXPECT_TRUE(WindowFrontShown());
  EXPECT_GT(BoxHeight(), 1);
  Enter();
  EXPECT_GT(PaneFlown(), 1);
  EXPECT_FALSE(WindowFrontShown());
  EXPECT_EQ(Box()->currentAnimationName, "fall_from_shelf");
  EXPECT_LT(BoxHeight(), -5);

  TapOn("Box");
  ASSERT_TRUE(RunUntil([] { return Box()->currentAnimationName == "music_box"; }, 15));
  EXPECT_TRUE(Box()->animations->IsPlaying("music_box"));
  EXPECT_FLOAT_EQ(Box()->object->Position().z, -3.2f);
  ASSERT_TRUE(RunUntil([] { return Globals::devirez->animations->IsPlaying("fear_loop"); }, 5));
  ASSERT_TRUE(RunUntil([] { return !Box()->IsItemEnabled(); }, 15));
  EXPECT_TRUE(Globals::devirez->animations->IsPlaying("fly_happy"));
  Settle();

  ComeBackFromACheckpoint(kLevel, 4);
  EXPECT_GT(PaneFlown(), 1);
  EXPECT_FALSE(WindowFrontShown());
  EXPECT_EQ(Box()->currentAnimationName, "music_box");
  EXPECT_FALSE(Box()->IsItemEnabled());
  EXPECT_LT(BoxHeight(), -5);
}

// Shut, as the level starts it, the door opens at the first tap after the hug and the level is left at once; he does
// not walk through it.
TEST_F(RoomItemsTest, TheDoorIsDeafUntilEnabledAndThenOpensAndLeavesWithoutHisWayThrough) {
  Enter();
  EXPECT_FALSE(Door()->IsItemEnabled());
  EXPECT_FALSE(Door()->open);

  // The door is his body's, which he has by the time of the hug.
  World::Get("Subroom_Main/VacuumWind")->Get<mono_5_02_VacuumWind>()->finishedFirstStage = true;
  ComeBackFromACheckpoint(kLevel, 3);
  Boy()->object->SetPosition(Door()->helpers["StandHelper"]->Position() - Vec3(2, 0, 0));
  RunSeconds(1);
  Door()->Enable();
  TapOn("Door");
  ASSERT_TRUE(RunUntil([] { return !GameSceneManager::exitLevel.empty(); }, 20));
  EXPECT_EQ(GameSceneManager::exitLevel, kNextLevel);
  EXPECT_TRUE(Door()->open);
  EXPECT_EQ(Door()->animations->lastStartedAnimationName, "open");
  EXPECT_NE(Boy()->animations->lastStartedAnimationName, "exit");
  EXPECT_TRUE(MainRoom()->changeVolumeFadeOut);
}

// A door that stood open lets him walk through it: he keeps his colour for the first half of his way, then goes black,
// and the level is left once he is through.
TEST_F(RoomItemsTest, ThroughAnOpenDoorHeWalksIntoTheDarkBeforeTheLevelIsLeft) {
  Enter();
  const Ref<Object> body = MainRoom<scene_5_02_Main>()->glimkinWalking;
  body->SetActive(true);
  Globals::glimkin = body->Get<Glimkin>();
  RunFrames(2);
  Door()->open = true;
  Door()->onTarget();

  const Ref<AnimationsFramework> boy = Boy()->animations;
  ASSERT_TRUE(boy->IsPlaying("exit"));
  const float length = boy->DurationToAnimationEnd();
  RunSeconds(length * 0.4f);
  EXPECT_FLOAT_EQ(boy->skeletonAnimation->color.r, 1);
  EXPECT_TRUE(GameSceneManager::exitLevel.empty());
  RunSeconds(length * 0.35f);
  EXPECT_LT(boy->skeletonAnimation->color.g, 0);
  ASSERT_TRUE(RunUntil([] { return !GameSceneManager::exitLevel.empty(); }, length));
  EXPECT_EQ(GameSceneManager::exitLevel, kNextLevel);
}

}  // namespace
