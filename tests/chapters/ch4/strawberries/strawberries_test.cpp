#include "chapters/ch4/strawberries/strawberries.h"

#include <gmock/gmock.h>

#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "4_03F_WateringStrawberries";
using CanState = item_4_03F_WateringCan::State;

class GlasshouseTest : public PlayerTest {
 protected:
  static Ref<item_4_03F_WateringCan> Can() { return MainRoom()->Item<item_4_03F_WateringCan>("WateringCan"); }
  static Ref<npc_4_03F_Glimkin> Child() { return MainRoom()->Npc<npc_4_03F_Glimkin>("Glimkin"); }
  // The checkpoints of the level, newest first.
  static std::vector<std::string> Saves() {
    std::vector<std::string> names;
    for (const SaveEntry& entry : LevelSerializer::SavedGames()["4_03f_wateringstrawberries"])
      names.push_back(entry.Name);
    return names;
  }
  static std::string Latest() { return Saves().empty() ? "" : Saves().front(); }

  // Its first fade-in takes two seconds.
  static void Enter() {
    LoadLevel(kLevel);
    RunSeconds(3);
    ASSERT_FALSE(IsInputLocked());
  }
  // The bug is spat at where he stands, which sets off the moth-dog and, with it, the can.
  static void SpitAtTheBug() {
    Enter();
    MainRoom()->Npc("LightBug")->onTarget();
  }
};

// "WaterCanFall" holds the can lying in the soil, whichever ends first, the child's cry or the can's fall: a cry that
// ended while the can was still falling used to store it hanging on the pot with the bug already spent, and the
// memory could not go on from there.
TEST_F(GlasshouseTest, TheCanIsStoredLyingInTheSoilEvenWhenTheCryEndsFirst) {
  SpitAtTheBug();
  // A quick cry, over before the can has come to rest.
  Child()->animations->SetTimeScale(20);
  ASSERT_TRUE(RunUntil([] { return Child()->animations->IsPlaying("play_hurt"); }, 20));
  ASSERT_TRUE(RunUntil([] { return !Child()->animations->IsPlaying("play_hurt"); }, 2));
  ASSERT_TRUE(Can()->IsIn(CanState::OnHangingPot));
  ASSERT_TRUE(RunUntil([] { return Latest() == "WaterCanFall"; }, 5));

  LoadLevel(kLevel);
  RunSeconds(3);
  EXPECT_TRUE(Can()->IsIn(CanState::Empty));
  EXPECT_TRUE(Can()->object->Child("Collider/OnGround")->IsActive());
  EXPECT_FALSE(Can()->object->Child("Collider/Hanging")->IsActive());
  EXPECT_TRUE(Can()->IsItemEnabled());
  EXPECT_EQ(Can()->GetStandHelper()->name, "StandHelperOnGround");
}

// A take of the fallen can while the child is still crying waits for the checkpoint, so that the checkpoint holds the
// can either lying or carried: it used to store it disabled and not yet in the bag, out of reach for good.
TEST_F(GlasshouseTest, ACanTakenWhileTheChildCriesIsStoredWhereItCanBeHad) {
  SpitAtTheBug();
  ASSERT_TRUE(RunUntil([] { return Can()->IsIn(CanState::Empty); }, 20));
  ASSERT_TRUE(Child()->animations->IsPlaying("play_hurt"));
  Can()->OnTargetCollect();
  ASSERT_TRUE(RunUntil([] { return Latest() == "WaterCanFall"; }, 10));
  RunSeconds(0.5f);
  EXPECT_TRUE(Boy()->animations->IsPlaying("watering_can_take"));
  ASSERT_TRUE(RunUntil([] { return Can()->IsCarried(); }, 5));

  LoadLevel(kLevel);
  RunSeconds(3);
  EXPECT_TRUE(Can()->IsItemEnabled());
  EXPECT_FALSE(Can()->IsCarried());
  EXPECT_TRUE(Can()->IsIn(CanState::Empty));
}

// The fallen can is tapped where it is seen, along the whole of its lying body, and the child beside it where the
// child is seen: the can's tap shape used to lie right of its picture, and the child's covered the can's left half.
TEST_F(GlasshouseTest, TheFallenCanIsTappedWhereItLies) {
  SpitAtTheBug();
  ASSERT_TRUE(RunUntil([] { return Latest() == "WaterCanFall"; }, 25));
  // The can's body reaches from 0.56 to 1.66 out from the top of its handle, and 0.62 to either side.
  const Ref<Skeleton> can = Can()->animations->skeletonAnimation;
  const Vec2 handle = can->BonePosition("root");
  const Vec2 out = glm::normalize(can->BonePosition("can") - handle);
  const Vec2 side(-out.y, out.x);
  for (const float a : {0.7f, 1.1f, 1.5f}) {
    for (const float b : {-0.45f, 0.f, 0.45f}) {
      const Vec2 point = handle + a * out + b * side;
      EXPECT_EQ(UserInterfaceManager::ItemOf(UserInterfaceManager::ColliderAt(point)), Ref<AItem>(Can()))
          << "at " << point.x << ", " << point.y;
    }
  }
  const Ref<Skeleton> child = Child()->animations->skeletonAnimation;
  EXPECT_EQ(UserInterfaceManager::ItemOf(UserInterfaceManager::ColliderAt(child->BonePosition("head"))),
            Ref<AItem>(Child()));
}

// A restore of "WaterCanFall" lays the can down again at once, hurts nobody and writes no second checkpoint.
TEST_F(GlasshouseTest, ARestoredFallHurtsNobody) {
  SpitAtTheBug();
  ASSERT_TRUE(RunUntil([] { return Latest() == "WaterCanFall"; }, 25));
  LoadLevel(kLevel);
  for (int frame = 0; frame < 180; ++frame) {
    RunFrames(1);
    ASSERT_FALSE(Child()->animations->IsPlaying("play_hurt"));
  }
  EXPECT_FALSE(Can()->isDeserializing);
  EXPECT_THAT(Saves(), testing::ElementsAre("WaterCanFall", "StartScene"));
}

// The child's laugh makes him laugh along only while he is free or shouting or patting: in the middle of the watering
// it used to take the place of his animation, whose event makes the strawberry bloom, and the memory stood still.
TEST_F(GlasshouseTest, TheChildsLaughCannotStopTheWatering) {
  Enter();
  Can()->SetStateWithoutSteps(CanState::Full);
  Can()->Disable();
  Can()->AddToInventory();
  ASSERT_TRUE(Can()->OnUse(MainRoom()->Item("Strawberry")));
  RunSeconds(0.5f);
  Child()->animations->Once("play_laugh_grandpa");
  RunSeconds(1);
  EXPECT_TRUE(Boy()->animations->IsPlaying("watering_can_use_full"));
  EXPECT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene->object->name == "Subroom_Bubble"; }, 20));
}

TEST_F(GlasshouseTest, TheChildsLaughMakesHimLaughAlongWhenFreeOrShouting) {
  Enter();
  // Free: the child claps and laughs.
  Child()->animations->Once("play2");
  EXPECT_TRUE(RunUntil([] { return Boy()->animations->IsPlaying("laugh_glimkin"); }, 3));
  Settle();
  // His shout at the moth-dog: the child laughs at him, and he laughs with it.
  MainRoom()->Npc("Devirez")->onClick();
  EXPECT_TRUE(RunUntil([] { return Boy()->animations->IsPlaying("laugh_glimkin"); }, 5));
  Settle();
  // Asleep on his feet he does not hear it.
  CursorManager::effortCursor = true;
  Child()->animations->Once("play2");
  RunSeconds(1.5f);
  EXPECT_FALSE(Boy()->animations->IsPlaying("laugh_glimkin"));
}

// The watering ends the memory: the bubble fades in, and ten seconds after its fade-in has ended the level leaves for
// the glasshouse of today.
TEST_F(GlasshouseTest, TheBubbleLeavesTenSecondsAfterItHasFadedIn) {
  Enter();
  Can()->SetStateWithoutSteps(CanState::Full);
  Can()->Disable();
  Can()->AddToInventory();
  ASSERT_TRUE(Can()->OnUse(MainRoom()->Item("Strawberry")));
  ASSERT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene->object->name == "Subroom_Bubble"; }, 25));
  const float fadeIn = GameSceneManager::actualSubScene->firstTimeFadeInTime;
  float waited = 0;
  while (GameSceneManager::exitLevel.empty() && waited < 20) {
    RunFrames(1);
    waited += Time::kFrame;
  }
  EXPECT_EQ(GameSceneManager::exitLevel, "4_04B_Skullberry");
  EXPECT_NEAR(waited, fadeIn + 10, 0.1f);
}

}  // namespace
