/*
 * Checks state that outlasts a single object: the counted input lock, achievements and their
 * counters, the register of deaths, and the speed of time. Locks are taken by sequences and must
 * be returned however these end; counters are stored and read back on entering a level. Much of
 * this is static, so some cases clear or void it by hand to show where a value really comes from.
 */
#include "core/state/game_time.h"
#include "engine/platform/game_service.h"
#include "engine/world/time.h"
#include "support/cellar_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using GlobalsTest = CellarTest;

Sequence Pause(float seconds) { co_await Seconds(seconds); }

Sequence Fail() {
  // The wait puts the throw into a later frame, when the sequence is resumed, and not into the
  // call that starts it.
  co_await NextFrame();
  throw std::runtime_error("no such animation");
}

TEST_F(GlobalsTest, NestedSequencesHoldTheLockUntilBothHaveEnded) {
  EnterCellar();
  Main()->RunLocked(Pause(1));
  Main()->RunLocked(Pause(2));
  // The first sequence has ended and the second has not, so one of the two locks is left; at 2.1
  // seconds both are gone.
  RunSeconds(1.5f);
  EXPECT_FALSE(CursorManager::ShowCursor());
  RunSeconds(0.6f);
  EXPECT_TRUE(CursorManager::ShowCursor());
}

TEST_F(GlobalsTest, ASequenceThatIsStoppedOrFailsGivesItsLockBack) {
  EnterCellar();
  Main()->RunLocked(Pause(9)).Stop();
  EXPECT_TRUE(CursorManager::ShowCursor());

  Main()->RunLocked(Fail());
  RunFrames(2);
  EXPECT_TRUE(CursorManager::ShowCursor());
  EXPECT_EQ(TakeErrors().size(), 1u);

  const SequenceHandle voided = Main()->RunLocked(Pause(9));
  // Voids the sequence's lock, and the next line takes one that belongs to nobody's sequence. If
  // stopping still gave a lock back, the count would fall from 1 to 0 and free the cursor.
  CursorManager::ResetCursorReferenceCount();
  CursorManager::SetShowCursor(false);
  voided.Stop();
  EXPECT_FALSE(CursorManager::ShowCursor()) << "it released a lock that was not its own";
}

TEST_F(GlobalsTest, NoStoreIsSignedInToAndAchievementsAreKeptAllTheSame) {
  EnterCellar();
  Globals::LoginToGameService();
  // The first letter is left out so that either capitalisation is found.
  EXPECT_THAT(logged, Not(Contains(HasSubstr("uthenticat"))));
  Globals::SetAchievement("ACHIEVEMENT_9_TOVAN_R");
  EXPECT_THAT(GameService::Achievements(), ElementsAre("ACHIEVEMENT_9_TOVAN_R"));
}

TEST_F(GlobalsTest, DeathsAndLarvaeAreCountedOverAllPlays) {
  EnterCellar();
  Globals::SaveGame("Any");
  // Halving the index registers each of 17 names twice, so repeats must not count towards all the
  // faces of death. The 99 larvae also stop one short.
  for (int i = 0; i < 17 * 2; ++i) Globals::AchievementDeathRegister("death_" + std::to_string(i / 2));
  for (int i = 0; i < 99; ++i) Globals::AchievementLarvaKilledCounterIncrease();
  EXPECT_THAT(GameService::Achievements(), ElementsAre("ACHIEVEMENT_5_FIRST_BLOOD"));

  // Clearing the counters shows that entering the level reads them back from storage; one more
  // death and one more larva then complete both.
  Globals::deathsDictionary.clear();
  Globals::larvaeKilledCounter = 0;
  EnterCellar();
  Globals::AchievementDeathRegister("death_last");
  Globals::AchievementLarvaKilledCounterIncrease();
  EXPECT_THAT(GameService::Achievements(), ElementsAre("ACHIEVEMENT_5_FIRST_BLOOD", "ACHIEVEMENT_7_ALL_FACES_OF_DEATH",
                                                       "ACHIEVEMENT_8_TASTY_LARVAE"));
}

TEST_F(GlobalsTest, ADeathWithoutANameIsADeathButNoFaceOfDeath) {
  EnterCellar();
  Globals::AchievementDeathRegister("");
  EXPECT_THAT(GameService::Achievements(), ElementsAre("ACHIEVEMENT_5_FIRST_BLOOD"));
  for (int i = 0; i < 17; ++i) Globals::AchievementDeathRegister("death_" + std::to_string(i));
  Globals::AchievementDeathRegister("");
  // The two deaths without a name leave no entry, so 17 remain and the achievement stays out of
  // reach.
  EXPECT_EQ(Globals::deathsDictionary.size(), 17u);
  EXPECT_THAT(GameService::Achievements(), Not(Contains("ACHIEVEMENT_7_ALL_FACES_OF_DEATH")));
}

TEST_F(GlobalsTest, TheDeathRegisterKeepsWhatParses) {
  // Empty pieces, a name without a value and one with two values are skipped. A doubled colon is
  // tolerated, the later entry for a name wins, and any value other than true in some spelling is
  // false.
  const NameMap<bool> parsed = Globals::UnSerializeDictionaryFromString("a:False||loose|b::TRUE|c:1:2|a:true|d:yes");
  EXPECT_EQ(Globals::SerializeDictionaryToString(parsed), "a:True|b:True|d:False|");
}

TEST_F(GlobalsTest, ProgressAndApproachStopAtTheirEnds) {
  float progress = 0.5f;
  // 0.5 + 0.5 / 2 = 0.75 is not yet the end; adding 0.75 / 2 gives 1.125, which is cut to 1 and
  // reported as finished.
  EXPECT_FALSE(Globals::IncrementProgress(progress, 2, 0.5f));
  EXPECT_TRUE(Globals::IncrementProgress(progress, 2, 0.75f));
  EXPECT_EQ(progress, 1);
  // A duration of zero finishes at once instead of dividing by zero.
  EXPECT_TRUE(Globals::DecrementProgress(progress, 0, 0.f));
  RunFrames(1);
  // After a frame of 1/60 second a speed of 30 covers half the way, and 120 would cover twice the
  // way but stops at the target.
  EXPECT_FLOAT_EQ(Globals::FloatInterpolation(0, 1, 30), 0.5f);
  EXPECT_EQ(Globals::FloatInterpolation(0, 1, 120), 1);
}

// A developer's shortcut speeds a cut-scene up; the menu still stops it, and the next level runs at its own pace.
TEST_F(GlobalsTest, SpedUpTimeStillPausesAndEndsWithTheLevel) {
  EnterCellar();
  GameTime::SetSpeed(100);
  EXPECT_EQ(Time::scale, 100);
  GameTime::Pause(GameTime::Pauser::Menu);
  EXPECT_EQ(Time::scale, 0);
  // Resuming has to bring back the speed set before the pause, not the normal 1.
  GameTime::Resume(GameTime::Pauser::Menu);
  EXPECT_EQ(Time::scale, 100);
  LoadLevel("test_cellar");
  EXPECT_EQ(Time::scale, 1);
}

}  // namespace
