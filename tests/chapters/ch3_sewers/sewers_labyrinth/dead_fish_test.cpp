#include "chapters/ch3_sewers/sewers_labyrinth/dead_fish.h"

#include "chapters/ch3_sewers/anemone.h"
#include "engine/physics/physics.h"
#include "presentation/effects/air_bubbles.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "3_01_SewersLabyrinth";

class DeadFishTest : public PlayerTest {
 protected:
  // Past the opening, with him alive and the input his.
  static void Wake() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return !Boy()->dead && !IsInputLocked(); }, 60));
  }
  static Ref<item_3_01_DeadFish> Fish() { return MainRoom()->Item("DeadFish").As<item_3_01_DeadFish>(); }
  static Ref<Object> BodyPart(std::string_view name) { return Boy()->object->Child("Mesh/" + std::string(name)); }
  // Counts the bubbles that rise from the fish's mouth, each once; the sewer's vents let their own go elsewhere.
  struct BubbleCount {
    std::vector<Ref<AirBubble>> counted;
    int started = 0;

    void Look() {
      const Ref<AirBubblesManager> bubbles = Boy() ? Boy()->object->Find<AirBubblesManager>() : nullptr;
      if (!bubbles || !bubbles->helper) return;
      const Vec2 mouth = bubbles->helper->Position();
      std::erase_if(counted, [](const Ref<AirBubble>& bubble) { return !bubble || !bubble->use; });
      for (const Ref<AirBubble>& bubble : World::All<AirBubble>()) {
        const Vec2 at = bubble->object->Position();
        if (!bubble->use || std::abs(at.x - mouth.x) > 1 || std::abs(at.y - mouth.y) > 1) continue;
        if (std::ranges::find(counted, bubble) != counted.end()) continue;
        counted.push_back(bubble);
        ++started;
      }
    }
  };

  // He rolls up to the fish and crawls in. The larva that waits beyond the anemone has gone by then: it followed him
  // into the anemone's mouth while he hid in the clam.
  static void CrawlIn() {
    World::Get("ByTheAnemone")->SetActive(false);
    Boy()->object->SetPosition(Vec2(World::Get("DeadFish/Helpers/StandHelper")->Position()) + Vec2(-1.5f, 0));
    RunSeconds(1);
    TapOn("DeadFish");
  }
  static bool Saved(std::string_view checkpoint) {
    for (const SaveEntry& entry : LevelSerializer::SavedGames()["3_01_sewerslabyrinth"]) {
      if (entry.Name == checkpoint) return true;
    }
    return false;
  }
  static void ExpectHeSwimsAsTheFish() {
    EXPECT_EQ(Boy()->moveTypeEnum, AGlimkin::MoveTypeEnum::Swim);
    EXPECT_TRUE(BodyPart("skel_3_01_glimkin_fish2")->IsActive());
    EXPECT_FALSE(BodyPart("skel_3_01_glimkin_head")->IsActive());
    EXPECT_EQ(Boy()->object->Get<Body2D>()->gravityScale, 0);
    EXPECT_TRUE(Boy()->agent->IsEnabled());
    EXPECT_EQ(NavigationMap::Current(), World::Get("@Trekmap2D")->Get<NavigationMap>());
    EXPECT_FALSE(Fish()->IsItemVisible());
    EXPECT_FALSE(Fish()->IsItemEnabled());
    EXPECT_FALSE(MainRoom()->Item("Clam")->IsItemEnabled());
    EXPECT_FALSE(MainRoom()->Npc<npc_3_01_Anemone>("Anemone5")->prepared);
    const Ref<CameraFollowingY> camera = MainRoom()->cameraFollowingY;
    EXPECT_EQ(camera->followingOffsetY, 0);
    EXPECT_EQ(camera->followingSpeedY, 3);
  }
};

// He crawls into the fish with the input locked, laughs out of its mouth in a string of bubbles, and the checkpoint
// follows; from then on he swims, and the fish's hint is solved.
TEST_F(DeadFishTest, TheHeadCrawlsIntoTheFishAndSwimsOutLaughing) {
  Wake();
  for (const char* solved :
       {"hint01_go_right", "hint02_hide_fast", "hint03_turn_on", "hint04_jump", "hint06_hide_clam"}) {
    ForgetHint(std::string("image_3_01_") + solved);
  }
  EXPECT_TRUE(Fish()->IsItemVisible());
  EXPECT_TRUE(MainRoom()->Npc<npc_3_01_Anemone>("Anemone5")->prepared);
  CrawlIn();
  ASSERT_TRUE(RunUntil([] { return Fish()->isCollected; }, 10));
  EXPECT_TRUE(IsInputLocked());
  EXPECT_FALSE(BodyPart("skel_3_01_glimkin_head")->IsActive());
  EXPECT_EQ(Fish()->animations->Playing(), "empty_start_head");

  ASSERT_TRUE(RunUntil([] { return Boy()->moveTypeEnum == AGlimkin::MoveTypeEnum::Swim; }, 6));
  EXPECT_THAT(Place(), IsNear(Fish()->object->Position(), 0.01f));
  EXPECT_EQ(Playing(), "laugh");
  BubbleCount bubbles;
  ASSERT_TRUE(RunUntil(
      [&] {
        bubbles.Look();
        return Saved("CollectDeadFish");
      },
      5));
  EXPECT_EQ(bubbles.started, 8);
  ExpectHeSwimsAsTheFish();
  EXPECT_EQ(Playing(), "idle");
  EXPECT_EQ(Hints()->CurrentDreamName(), "image_3_01_hint08_swim_down");
  RunFrames(2);
  EXPECT_FALSE(IsInputLocked());

  // He goes where he is sent through the water, over the rim and down the shaft, no longer by rolling.
  Tap({72, -8});
  ASSERT_TRUE(RunUntil([] { return Place().y < -7; }, 8));
  EXPECT_EQ(Playing(), "swim");
}

// A checkpoint after the fish makes him the fish again where it put him, laughing his eight bubbles again, and the
// picture is uncovered; one before it leaves him the rolling head with the fish lying there.
TEST_F(DeadFishTest, ARestoreKeepsWhicheverBodyHeHad) {
  Wake();
  ComeBackFromACheckpoint(kLevel, 0);
  ASSERT_TRUE(RunUntil([] { return !FadeManager::blockFadeManager && !IsInputLocked(); }, 10));
  EXPECT_EQ(Boy()->moveTypeEnum, AGlimkin::MoveTypeEnum::Roll);
  EXPECT_TRUE(Fish()->IsItemVisible());
  EXPECT_TRUE(BodyPart("skel_3_01_glimkin_head")->IsActive());
  EXPECT_FALSE(BodyPart("skel_3_01_glimkin_fish2")->IsActive());

  CrawlIn();
  ASSERT_TRUE(RunUntil([] { return Saved("CollectDeadFish"); }, 15));
  Boy()->object->SetPosition(Vec2(66, -0.5));
  RunSeconds(1);
  const Vec2 saved = Place();
  BubbleCount bubbles;
  ComeBackFromACheckpoint(kLevel, 0);
  ASSERT_TRUE(RunUntil(
      [&] {
        bubbles.Look();
        return !FadeManager::blockFadeManager && !IsInputLocked() && Playing() == "idle";
      },
      10));
  EXPECT_EQ(bubbles.started, 8);
  ExpectHeSwimsAsTheFish();
  EXPECT_THAT(Place(), IsNear(saved, 0.05f));
  // Resting in his idle loop he is out of the larvae's reach, until he first swims.
  EXPECT_FALSE(Boy()->CanBeAttacked());
  Tap(Place() + Vec2(2, 0));
  RunFrames(5);
  EXPECT_TRUE(Boy()->CanBeAttacked());
}

// Should he die while he squeezes in, he still becomes the fish, but no checkpoint is written and his death plays on.
TEST_F(DeadFishTest, DyingOnTheWayInSavesNothing) {
  Wake();
  CrawlIn();
  ASSERT_TRUE(RunUntil([] { return Fish()->isCollected; }, 10));
  Boy()->dead = true;
  ASSERT_TRUE(RunUntil([] { return Boy()->moveTypeEnum == AGlimkin::MoveTypeEnum::Swim; }, 1));
  EXPECT_EQ(Playing(), "laugh");
  RunSeconds(4);
  EXPECT_FALSE(Saved("CollectDeadFish"));
  EXPECT_NE(Playing(), "idle");
}

// Sent beyond the end of his water, the fish stops at its edge and stays on it: his map's outline does not push him.
TEST_F(DeadFishTest, TheFishStopsAtTheEdgeOfHisWater) {
  Wake();
  Fish()->ChangeMovingSystem(Vec3(70, -28, Boy()->object->Position().z));
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 10));
  Tap({60, -28});
  RunSeconds(3);
  EXPECT_TRUE(NavigationMap::Current()->IsWalkable(Place()));
  EXPECT_LT(Place().x, 67);
}

}  // namespace
