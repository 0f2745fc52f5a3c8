#include <gmock/gmock.h>

#include "chapters/ch3_sewers/fishing/earthworm.h"
#include "presentation/hints/dream_hint_manager.h"
#include "support/world_test.h"

namespace {

using PondTest = WorldTest;

constexpr char kWormHint[] = "image_3_03F_hint5_bark_worm";

bool Walkable(Vec2 point) { return NavigationMap::Current()->IsWalkable(point); }

Ref<npc_3_03F_Earthworm> Worm() { return World::Get("Earthworm")->Get<npc_3_03F_Earthworm>(); }

// Only the ground makes the frog guard the worm: below the hole's level the dog can be only in the shaft straight under
// it or in the burrow that the shaft leads down to, and nothing walkable lies underground beyond the shaft.
TEST_F(PondTest, TheOneWayUnderTheGroundIsTheShaftUnderTheFrog) {
  LoadLevel("3_03F_Fishing");
  const Vec2 hole = World::Get("Hole")->Position();
  const float burrowRoof = -0.4f;
  for (float x = -16; x <= 16; x += 0.05f) {
    for (float y = -4; y < hole.y; y += 0.05f) {
      if (!Walkable({x, y})) continue;
      const bool inShaft = std::abs(x - hole.x) < 0.3f;
      const bool inBurrow = y < burrowRoof && x < hole.x;
      EXPECT_TRUE(inShaft || inBurrow) << x << ", " << y;
    }
  }
  EXPECT_TRUE(Walkable({hole.x, hole.y - 2}));
  EXPECT_TRUE(Walkable({hole.x - 4, burrowRoof - 1}));
  for (const char* target : {"KickTarget1", "KickTarget2"}) EXPECT_TRUE(Walkable(World::Get(target)->Position()));
}

// Wherever the worm has come to rest, the dog can reach the place it barks from: down in the burrow while the worm is
// underground, up in the air once it is out.
TEST_F(PondTest, TheDogCanReachWhereItBarksAtTheWormAtEveryStage) {
  LoadLevel("3_03F_Fishing");
  const float ground = World::Get("Hole")->Position().y;
  for (int stage = 1; stage <= 6; ++stage) {
    Worm()->walkStage = stage;
    Worm()->OnDeserialized();
    RunFrames(10);
    const Vec2 spot = Worm()->GetStandHelper()->Position();
    EXPECT_TRUE(Walkable(spot)) << "stage " << stage << " at " << spot.x << ", " << spot.y;
    EXPECT_EQ(spot.y < ground, stage < 4) << "stage " << stage;
  }
}

// The worm's own crawl in the opening leaves the hint that tells the player to bark at it; a bark that he asks for
// takes it away.
TEST_F(PondTest, OnlyABarkThatThePlayerAsksForSolvesTheWormsHint) {
  LoadLevel("3_03F_Fishing");
  RunSeconds(34);
  ASSERT_EQ(Worm()->walkStage, 1);
  const Ref<DreamHintManager> hints = Globals::glimkin->dreamHints;
  for (const char* earlier :
       {"image_3_03F_hint0_drink_pee", "image_3_03F_hint1_bark_radish", "image_3_03F_hint2_radish_frog",
        "image_3_03F_hint3_four_radish", "image_3_03F_hint4_bark_frog"})
    hints->ForgetDream(earlier);
  EXPECT_EQ(hints->CurrentDreamName(), kWormHint);

  Worm()->onTarget();
  RunSeconds(20);
  EXPECT_EQ(Worm()->walkStage, 2);
  EXPECT_TRUE(Worm()->IsIn(npc_3_03F_Earthworm::State::Idle));
  EXPECT_EQ(hints->CurrentDreamName(), "");
}

}  // namespace
