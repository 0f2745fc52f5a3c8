#include "chapters/ch2/toilet_room/toilet_room.h"

#include "chapters/ch2/toilet_room/deverur.h"
#include "support/player_test.h"

namespace {

using Ache = item_2_04_FartingManager::State;

class ToiletRoomTest : public PlayerTest {
 protected:
  // A new game: he walks in, doubles over and the first checkpoint is written.
  static void WalkIn() {
    LoadLevel("2_04_DeverurPuzzle");
    ASSERT_TRUE(RunUntil([] { return !Checkpoints().empty(); }));
    Settle();
  }
  // The level is played again from a checkpoint made now.
  static void ComeBack() { ComeBackFromACheckpoint("2_04_DeverurPuzzle", 3); }
  static std::vector<std::string> Checkpoints() {
    std::vector<std::string> names;
    for (const SaveEntry& entry : LevelSerializer::SavedGames()["2_04_deverurpuzzle"]) names.push_back(entry.Name);
    return names;
  }
  static Ref<item_2_04_FartingManager> Ache() { return MainRoom()->Item<item_2_04_FartingManager>("FartingManager"); }
  static std::string Skin() { return Boy()->animations->skeletonAnimation->Skin(); }
  // Moves him sideways by `dx`, a little each frame, as a walk would.
  static void Slide(float dx) {
    const float step = dx > 0 ? 0.05f : -0.05f;
    for (float done = 0; std::abs(done) < std::abs(dx) - 1e-4f; done += step) {
      Boy()->object->SetPosition(Place() + Vec2(step, 0));
      RunFrames(1);
    }
  }
};

// Back and forth alike: 13 right and 12 left make 25, past the first 24; the next comes 8 further on.
TEST_F(ToiletRoomTest, TheAcheComesByTheDistanceWalkedSideways) {
  WalkIn();
  Ache()->infinityDistanceGlobal = 0;
  Ache()->startInterval = 16;
  Ache()->GlimkinPosXOld = Place().x;

  Slide(-13);
  Slide(10.9f);
  EXPECT_NE(Playing(), "stomach_ache");
  Slide(0.2f);
  RunFrames(1);
  EXPECT_EQ(Boy()->animations->Playing(), "stomach_ache");
  Settle();

  RunSeconds(5);  // standing still brings nothing
  Slide(-7.9f);
  EXPECT_NE(Boy()->animations->Playing(), "stomach_ache");
  Slide(-0.2f);
  RunFrames(1);
  EXPECT_EQ(Boy()->animations->Playing(), "stomach_ache");
}

// The skin comes from the state the checkpoint had: aching before the bowl, cured after it.
TEST_F(ToiletRoomTest, ARestoreDressesHimForTheAcheHeHasThen) {
  WalkIn();
  ComeBack();
  EXPECT_TRUE(Ache()->IsIn(Ache::Active));
  EXPECT_EQ(Skin(), "tummy_ache");

  Ache()->ChangeState(Ache::Disactivated);
  RunFrames(2);
  ASSERT_EQ(Skin(), "default");
  ComeBack();
  EXPECT_TRUE(Ache()->IsIn(Ache::Disactivated));
  EXPECT_EQ(Skin(), "default");
}

// A minute of play left to him, strictly more, brings the ache back once the monster is up; a locked moment starts
// the count again, and nothing is saved by it.
TEST_F(ToiletRoomTest, TheAcheComesBackAfterAMinuteOfFreePlay) {
  WalkIn();
  RunSeconds(61);
  EXPECT_NE(Boy()->animations->Playing(), "tummy_ache1");  // the monster has not shown itself

  Deverur()->showed = true;
  RunSeconds(59);
  {
    const InputLock lock;
    RunSeconds(2);
  }
  RunSeconds(59);
  EXPECT_NE(Boy()->animations->Playing(), "tummy_ache1");
  const auto saved = Checkpoints();
  ASSERT_TRUE(RunUntil([] { return Boy()->animations->IsPlaying("tummy_ache1"); }, 1.5f));
  Settle();
  EXPECT_EQ(Checkpoints(), saved);
}

}  // namespace
