#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"

#include <algorithm>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/blood.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/evil_spirit.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/grandpa.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/no_head_run.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/tongue.h"
#include "engine/audio/sound_source.h"
#include "engine/world/scheduler.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "5_05B_PossessedGrandpa";
using State = npc_5_05B_Grandpa2::State;

class BossRoomTest : public PlayerTest {
 protected:
  static Ref<scene_5_05B_Main> Room() { return BossRoom(); }
  static Ref<npc_5_05B_Grandpa2> Grandpa() { return Room()->Grandpa(); }
  static Vec2 HelperAt(std::string_view name) { return Room()->Helper(name)->Position(); }

  // To the end of the opening, the boy free.
  static void Enter() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return !IsInputLocked() && !Boy()->IsWalking(); }, 20));
  }
  // As the decoy's end does: the dog takes his head, and the grandfather falls asleep.
  static void TakeTheHead() {
    Grandpa()->ChangeState(State::TakeHeadByDevirezAfterDecoy);
    ASSERT_TRUE(RunUntil([] { return Globals::lastSaveName == "ReturnFromDecoy" || HasSaved("ReturnFromDecoy"); }, 20));
  }
  static bool HasSaved(const std::string& name) {
    const auto& saved = LevelSerializer::SavedGames()["5_05b_possessedgrandpa"];
    return std::ranges::any_of(saved, [&](const SaveEntry& entry) { return entry.Name == name; });
  }
  static int HeadlessRuns() {
    return static_cast<int>(std::ranges::count_if(Scheduler::DescribeRunning(), [](const std::string& run) {
      return run.find("mono_5_05B_NoHeadRun") != std::string::npos;
    }));
  }
};

// He comes in sad; the dog flies in along its path and brakes beside him; he waves, cheered, and is free.
TEST_F(BossRoomTest, TheOpeningBringsTheDogToHisSideAndLeavesHimFree) {
  LoadLevel(kLevel);
  RunFrames(3);
  EXPECT_TRUE(IsInputLocked());
  EXPECT_EQ(Boy(), Room()->glimkinMain);
  EXPECT_FALSE(Room()->glimkinInside->object->IsActive());
  ASSERT_TRUE(RunUntil([] { return Room()->glimkinMain->animations->IsPlaying("wave_grandpa"); }, 10));
  EXPECT_LT(std::abs(Boy()->object->Position().x - HelperAt("PlaceGlimkinAfterStartScene").x), 0.3f);
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 10));
  EXPECT_LT(glm::distance(Vec2(Room()->devirezMain->object->Position()), HelperAt("BreakingDevirezHelper")), 0.01f);
  EXPECT_TRUE(Grandpa()->IsIn(State::Decoy));
  EXPECT_TRUE(Grandpa()->animations->IsPlaying("wave_glimkin", 7));
}

// After the decoy the dog carries the head and the body runs headless; he sleeps, and the checkpoint has him asleep at
// the first attack level.
TEST_F(BossRoomTest, AfterTheDecoyTheDogHasTheHeadAndHeSleeps) {
  Enter();
  TakeTheHead();
  EXPECT_EQ(Boy(), Room()->devirezMain);
  EXPECT_EQ(Room()->devirezMain->object->tag, "Glimkin");
  EXPECT_EQ(Room()->glimkinMain->object->tag, "Untagged");
  EXPECT_EQ(Grandpa()->attackLevel, 1);
  EXPECT_TRUE(Grandpa()->IsIn(State::Sleep));
  EXPECT_TRUE(Room()->glimkinMain->object->Get<mono_5_05B_NoHeadRun>()->withoutHead);
  EXPECT_EQ(HeadlessRuns(), 1);
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 5));
  ASSERT_TRUE(RunUntil([] { return Grandpa()->animations->IsPlaying("evil_sleep"); }, 10));

  // The headless body runs at 3 a second, between its barriers, held on the boards.
  const float from = Room()->glimkinMain->object->Position().x;
  RunFrames(1);
  EXPECT_NEAR(std::abs(Room()->glimkinMain->object->Position().x - from), 3 * Time::kFrame, 1e-3f);
  EXPECT_FLOAT_EQ(Room()->glimkinMain->object->LocalPosition().y, mono_5_05B_NoHeadRun::kHeldLocalY);
}

// The dog dreams the boy's hints: what he has solved on foot the dog does not dream again, and what the dog solves
// is solved for him.
TEST_F(BossRoomTest, TheDogAndTheHeadShareTheBoysHints) {
  Enter();
  Room()->glimkinMain->dreamHints->ForgetDream("image_5_05B_hint01_to_grandpa");
  TakeTheHead();
  EXPECT_EQ(Room()->devirezMain->dreamHints->CurrentDreamName(), "image_5_05B_hint02_valve");

  // And so again after a restore.
  LoadLevel(kLevel);
  ASSERT_TRUE(RunUntil([] { return Boy() == Room()->devirezMain && !IsInputLocked(); }, 20));
  EXPECT_EQ(Room()->devirezMain->dreamHints->CurrentDreamName(), "image_5_05B_hint02_valve");
  Room()->devirezMain->dreamHints->ForgetDream("image_5_05B_hint02_valve");
  EXPECT_EQ(Room()->glimkinMain->dreamHints->CurrentDreamName(), "");
  EXPECT_EQ(Room()->glimkinInside->dreamHints->CurrentDreamName(), "");
}

// A death before the knob has come on: back from the checkpoint of the decoy he falls asleep anew, so the knob that
// his sleep turns on comes on; the headless body runs once, not twice.
TEST_F(BossRoomTest, FromTheDecoysCheckpointHeSleepsAnewAndTheBodyRunsOnce) {
  Enter();
  TakeTheHead();
  LoadLevel(kLevel);
  ASSERT_TRUE(RunUntil([] { return Grandpa()->animations->IsPlaying("evil_sleep_start"); }, 10));
  ASSERT_TRUE(RunUntil([] { return Boy() == Room()->devirezMain && !IsInputLocked(); }, 20));
  EXPECT_TRUE(Grandpa()->IsIn(State::Sleep));
  EXPECT_EQ(Grandpa()->attackLevel, 1);
  ASSERT_TRUE(RunUntil([] { return Grandpa()->animations->IsPlaying("evil_sleep"); }, 10));
  EXPECT_EQ(HeadlessRuns(), 1);
  EXPECT_TRUE(Room()->devirezMain->animations->IsPlaying("fly_loop_gk"));
}

// Back from a trip's checkpoint he wakes again and decides again from the level that was stored.
TEST_F(BossRoomTest, FromATripsCheckpointHeWakesAndAttacksAgain) {
  Enter();
  TakeTheHead();
  Grandpa()->isAttacking = true;
  ComeBackFromACheckpoint(kLevel, 0);
  ASSERT_TRUE(RunUntil([] { return Grandpa()->IsIn(State::Attack1); }, 20));
  EXPECT_EQ(Grandpa()->attackLevel, 2);
  EXPECT_EQ(Boy(), Room()->devirezMain);
  // The fight's own track has come up over the room's.
  ASSERT_TRUE(SoundSystem::music2);
  EXPECT_TRUE(SoundSystem::music2->IsPlaying());
  EXPECT_NEAR(SoundSystem::music2->volume, 0.9f, 0.01f);
  EXPECT_TRUE(SoundSystem::music2->ignoreListenerPause);
}

// A checkpoint written inside his body: back from it he sleeps, the dog drops the head in again at once, and the head
// comes back at the circle it touched last.
TEST_F(BossRoomTest, FromACheckpointInsideTheDogDropsTheHeadInAgain) {
  Enter();
  TakeTheHead();
  RunSeconds(3);
  const Vec3 circle = Room()->Helper("PlaceGlimkinAfterDecoy")->Position() + Vec3(300, 20, 0);
  Room()->insideSubsceneA = true;
  Room()->insideGlimkinPosition = circle;
  ComeBackFromACheckpoint(kLevel, 0);
  ASSERT_TRUE(RunUntil([] { return Boy() == Room()->glimkinInside; }, 10));
  EXPECT_TRUE(Grandpa()->IsIn(State::Sleep));
  EXPECT_FALSE(Room()->needToSetGlimkinInside);
  EXPECT_LT(glm::distance(Vec2(Boy()->object->Position()), Vec2(circle)), 0.01f);
  EXPECT_FALSE(Room()->glimkinMain->object->IsActive());
  EXPECT_FALSE(Room()->devirezMain->object->IsActive());
}

// The tongue fight's checkpoint is never put back: a restart goes straight into a fresh fight, and when the evil dies
// there the boss room, which has not faded in since, has him burst at once with the outer bodies gone.
TEST_F(BossRoomTest, ARestartIntoTheTongueFightEndsInHisBursting) {
  Enter();
  TakeTheHead();
  RunSeconds(3);
  GameSceneManager::StartSceneWithName("Subroom_C_Tongue");
  ASSERT_TRUE(RunUntil([] { return HasSaved("InsideTongueSubscene"); }, 10));
  LoadLevel(kLevel);
  RunFrames(3);
  EXPECT_EQ(Globals::lastSaveName, "InsideTongueSubscene");
  ASSERT_TRUE(RunUntil(
      [] {
        return GameSceneManager::actualSubScene && GameSceneManager::actualSubScene->object->name == "Subroom_C_Tongue";
      },
      5));
  EXPECT_TRUE(Room()->firstTime);
  Subroom<scene_5_05B_C_Tongue2>()->evilDefeated = true;
  Room()->ReturnFromInside();
  ASSERT_TRUE(RunUntil([] { return Grandpa()->explodingInProgress; }, 10));
  EXPECT_TRUE(Grandpa()->IsIn(State::Exploding));
  EXPECT_FALSE(Room()->glimkinMain->object->IsActive());
  EXPECT_FALSE(Room()->devirezMain->object->IsActive());
}

// The developer's key T goes from the boss room straight into the tongue fight.
TEST_F(BossRoomTest, TheKeyTOpensTheTongueFight) {
  Enter();
  Input::Feed::Key("T", true);
  RunFrames(2);
  Input::Feed::Key("T", false);
  ASSERT_TRUE(RunUntil([] { return Room()->insideSubsceneC; }, 5));
}

// The little evil springs six out towards the dog in half a second, then creeps after it and stops beside the head in
// its jaws; it is gone once another subroom is seen.
TEST_F(BossRoomTest, TheLittleEvilCreepsAfterHisHeadAndGoesWithTheRoom) {
  Enter();
  TakeTheHead();
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 5));
  const Vec3 start = Boy()->GetHeadHelper()->Position() + Vec3(9, 0, 0);
  const Ref<Object> evil =
      World::Instantiate("Prefabs/5_05B_PossessedGrandpa/Evil", {.parent = Room()->object, .position = start});
  const Ref<mono_5_05B_Evil> spirit = evil->Get<mono_5_05B_Evil>();
  RunSeconds(0.6f);
  EXPECT_NEAR(glm::distance(Vec2(evil->Position()), Vec2(start)), 6, 0.2f);
  EXPECT_NEAR(evil->LocalScale().x, 2, 0.01f);
  EXPECT_TRUE(spirit->chaseInProgress);
  ASSERT_TRUE(RunUntil([&] { return !spirit->chaseInProgress; }, 10));
  EXPECT_LT(glm::distance(Vec2(evil->Position()), Vec2(Boy()->GetHeadHelper()->Position())), 1.6f);
  const Vec3 caught = evil->Position();
  RunSeconds(1);
  EXPECT_EQ(evil->Position(), caught);
  GameSceneManager::StartSceneWithName("Subroom_C_Tongue");
  ASSERT_TRUE(RunUntil([&] { return !evil; }, 5));
}

// His end: twenty bursts of meat and blood that flows until the last of them, and the epilogue is written in.
TEST_F(BossRoomTest, HeBurstsAndTheStoryGoesOn) {
  Enter();
  TakeTheHead();
  RunSeconds(3);
  Grandpa()->ChangeState(State::Exploding);
  ASSERT_TRUE(RunUntil([] { return Grandpa()->bleedingInProgress; }, 4));
  ASSERT_TRUE(RunUntil(
      [] {
        const auto& splashes = Room()->bloodParticlesManager->particles;
        return std::ranges::any_of(splashes, [](const auto& splash) { return splash->IsInUse(); });
      },
      1));
  ASSERT_TRUE(RunUntil([] { return !Grandpa()->bleedingInProgress; }, 12));
  EXPECT_TRUE(Grandpa()->animations->IsPlaying("evil_explosion_end"));
  ASSERT_TRUE(RunUntil([] { return Preferences::GetInt("Scene6_01ForceRestart", 0) == 1; }, 5));
}

// The pool of splashes: twenty at once, and a twenty-first shows nothing.
TEST_F(BossRoomTest, TwentySplashesAtOnceAndNoMore) {
  Enter();
  const Ref<mono_5_05B_BloodParticleManager> blood = Room()->bloodParticlesManager;
  ASSERT_EQ(blood->particles.size(), 20u);
  for (int i = 0; i < 20; ++i) blood->StartParticle(Vec3(0, 0, -5));
  EXPECT_EQ(blood->GetParticle(), nullptr);
  blood->StartParticle(Vec3(0, 0, -5));
  blood->particles[3]->StopParticle();
  EXPECT_EQ(blood->GetParticle(), blood->particles[3]);
}

}  // namespace
