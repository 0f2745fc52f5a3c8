#include "chapters/ch5_attic_bunny/attic_intro/attic_intro.h"

#include <gmock/gmock.h>

#include "support/world_test.h"

namespace {

constexpr char kGrandpa[] = "image_5_00C_speak_grandpa";
constexpr char kGoHome[] = "image_5_00C_speak_go_home";

struct Picture {
  std::string name;
  // Of the object that showed it, while it did.
  std::string objectName;
  bool followsScale;
  Vec2 scaleMultiplier;
  double at;
};

// Frame by frame from the load until the level leaves: what the speech bubble showed, and when the flight subroom
// came, its flight began, its wings stopped and the exit was asked for.
struct Watched {
  std::vector<Picture> pictures;
  double flightSubroom = -1;
  double flightStarts = -1;
  double wingsStop = -1;
  double exit = -1;
  int wingPlays = 0;
  bool wingsAfterTheirStop = false;
};

class AtticIntroTest : public WorldTest {
 protected:
  static Watched WatchTheLevel(float seconds) {
    Watched seen;
    LoadLevel("5_00C_AtticIntro");
    float wingsLeftBefore = -1;
    for (double clock = 0; clock < seconds && seen.exit < 0; clock += Time::kFrame) {
      RunFrames(1);
      for (const Ref<FadeObject>& fade : World::All<FadeObject>()) {
        const Ref<SpriteRenderer> renderer = fade->object->Get<SpriteRenderer>();
        if (!renderer || !renderer->IsEnabled()) continue;
        for (const char* picture : {kGrandpa, kGoHome}) {
          if (renderer->sprite != Globals::bubblesManager->GetSprite(BubbleType::Speach, picture)) continue;
          if (std::ranges::any_of(seen.pictures, [&](const Picture& known) { return known.name == picture; })) continue;
          const Ref<BoneFollower> follower = fade->object->Get<BoneFollower>();
          seen.pictures.push_back(
              {picture, fade->object->name, follower->followScale, follower->scaleMultiplier, Time::Now()});
        }
      }
      const Ref<SubGameScene> scene = GameSceneManager::actualSubScene;
      if (seen.flightSubroom < 0 && scene && scene->object->name == "Subroom_A_AtticIntro") {
        seen.flightSubroom = Time::Now();
      }
      if (!GameSceneManager::exitLevel.empty()) seen.exit = Time::Now();
      if (seen.flightSubroom < 0) continue;
      const Ref<item_5_00C_A_BackgroundActor> actor =
          World::Get("BackgroundActor")->Get<item_5_00C_A_BackgroundActor>();
      if (seen.flightStarts < 0 && actor->animations->IsPlaying("fly")) seen.flightStarts = Time::Now();
      const std::string wings(actor->animations->Playing(3));
      // A play that starts again has more of its length left than a frame before.
      const float wingsLeft = actor->animations->DurationToAnimationEnd(3);
      if (wings == "wings_mix" && wingsLeft > wingsLeftBefore) ++seen.wingPlays;
      wingsLeftBefore = wingsLeft;
      if (seen.flightStarts >= 0 && seen.wingsStop < 0 && !actor->wingsMixOn) seen.wingsStop = Time::Now();
      if (seen.wingsStop >= 0 && !wings.empty()) seen.wingsAfterTheirStop = true;
    }
    return seen;
  }
};

// The bubble shows the grandfather, and after about 2.3 s a copy of its picture object takes over with the way home;
// both are held on the bubble's bone at 1/1.2 of its scale.
TEST_F(AtticIntroTest, TheBubbleShowsTheGrandfatherThenTheWayHomeEachSmallerThanItsBone) {
  const Watched seen = WatchTheLevel(60);
  ASSERT_EQ(seen.pictures.size(), 2u);
  EXPECT_EQ(seen.pictures[0].name, kGrandpa);
  EXPECT_EQ(seen.pictures[1].name, kGoHome);
  EXPECT_EQ(seen.pictures[1].objectName, seen.pictures[0].objectName + "(Clone)");
  EXPECT_NEAR(seen.pictures[1].at - seen.pictures[0].at, 2.5, 0.1);
  for (const Picture& picture : seen.pictures) {
    EXPECT_TRUE(picture.followsScale) << picture.name;
    EXPECT_NEAR(picture.scaleMultiplier.x, 1 / 1.2f, 1e-4) << picture.name;
    EXPECT_NEAR(picture.scaleMultiplier.y, 1 / 1.2f, 1e-4) << picture.name;
  }
  // He talks on until the bubble has closed.
  EXPECT_GT(seen.flightSubroom - seen.pictures[0].at, 4.75);
}

// The flight fades in only 2 s after the switch has reached black; its wings beat again and again until the event
// "wings_mix_off", and never after; and the level leaves at the flight's event "fade_out" and at nothing before it.
TEST_F(AtticIntroTest, TheFlightWaitsInTheBlackBeatsItsWingsUntilToldAndLeavesAtItsEvent) {
  const Watched seen = WatchTheLevel(60);
  ASSERT_GT(seen.flightSubroom, 0);
  EXPECT_NEAR(seen.flightStarts - seen.flightSubroom, 2, 0.1);
  EXPECT_GT(seen.wingPlays, 5);
  EXPECT_NEAR(seen.wingsStop - seen.flightStarts, 7.8, 0.1);
  EXPECT_FALSE(seen.wingsAfterTheirStop);
  EXPECT_NEAR(seen.exit - seen.flightStarts, 10.4, 0.1);
  EXPECT_EQ(GameSceneManager::exitLevel, "5_02_SnottyBunny");
}

}  // namespace
