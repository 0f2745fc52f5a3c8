#include "chapters/ch5_finale_epilogue/possessed_grandpa/tongue.h"

#include <gmock/gmock.h>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/decoy.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/knob.h"
#include "engine/skeleton/bone_handle.h"
#include "support/player_test.h"

namespace {

using State = npc_5_05B_C_GlimkinTongue::State;
using testing::ElementsAre;

constexpr char kLevel[] = "5_05B_PossessedGrandpa";

class TongueFightTest : public PlayerTest {
 protected:
  static Ref<scene_5_05B_C_Tongue2> Fight() { return Subroom<scene_5_05B_C_Tongue2>("Subroom_C_Tongue"); }
  static Ref<npc_5_05B_C_GlimkinTongue> Fighter() { return Fight()->glimkinTongue; }
  static Ref<AnimationsFramework> Evil() { return Fight()->animationsEvil2; }
  static Ref<AnimationsFramework> Heart() { return Fight()->animationsHeart2; }
  static bool InTheFight() { return GameSceneManager::actualSubScene == Fight(); }
  static Vec2 FighterFace() { return Vec2(Fighter()->GetGeometryCenterPosition()); }

  // Straight into the fight, as the heart sends him there, once it has faded in.
  // As the fight begins, the evil and the heart are at rest.
  static void EnterTheFight() {
    Globals::DeleteSaveGamesFromLevel(kLevel);
    LoadLevel(kLevel);
    // The room's opening over, the fight draws its warnings from here on, whatever the room played and drew.
    ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 20));
    Random::Seed(1);
    EnterSubroom("Subroom_C_Tongue");
    ASSERT_TRUE(RunUntil([] { return Fight()->progress > 0; }, 10));
    EXPECT_FLOAT_EQ(Fight()->progress, 0.16f);
    EXPECT_EQ(Fight()->idleLevel, 1);
    EXPECT_TRUE(Evil()->IsPlaying("idle", 4));
    EXPECT_TRUE(Heart()->IsPlaying("idle", 4));
    ASSERT_TRUE(RunUntil([] { return InTheFight() && !IsInputLocked(); }, 10));
  }
  // Presses on his face every sixth of a second, until told.
  static testing::AssertionResult PressUntil(const std::function<bool()>& done, float limit) {
    for (float waited = 0; waited < limit; waited += 10 * Time::kFrame) {
      if (done()) return testing::AssertionSuccess();
      Tap(FighterFace());
    }
    return testing::AssertionFailure() << "not within " << limit << " s of pressing";
  }
  static std::vector<State> StatesWhile(float seconds, const std::function<void()>& act = {}) {
    std::vector<State> states{Fighter()->GetState<State>()};
    if (act) act();
    for (float waited = 0; waited < seconds; waited += Time::kFrame) {
      RunFrames(1);
      if (states.back() != Fighter()->GetState<State>()) states.push_back(Fighter()->GetState<State>());
    }
    return states;
  }
};

// From 0.16, in steps of 0.006 in single precision, the 29th hit raises the evil to its second level, the 85th to its
// third and the 141st kills it, whether or not a drop of spit is free to splash.
TEST_F(TongueFightTest, TheEvilRisesAtThe29thAnd85thHitAndDiesAtThe141st) {
  EnterTheFight();
  Fighter()->animations->Loop("attack_loop");
  std::vector<int> risesAt;
  int hits = 0, level = 1;
  bool hitWithNoDropFree = false;
  for (float last = Fight()->progress, waited = 0; !Fight()->evilDefeated && waited < 60; waited += Time::kFrame) {
    const bool dropFree = Fight()->spitParticleManager->GetSpitParticle() != nullptr;
    RunFrames(1);
    if (Fight()->progress == last) continue;
    ++hits;
    last = Fight()->progress;
    hitWithNoDropFree |= !dropFree;
    EXPECT_TRUE(Evil()->IsPlaying("eye_hit_mix", 3));
    if (Fight()->idleLevel == level || Fight()->evilDefeated) continue;
    level = Fight()->idleLevel;
    risesAt.push_back(hits);
    EXPECT_TRUE(Fighter()->forceAttack || Fighter()->spitAttackingInProgress);
    EXPECT_TRUE(Evil()->IsPlaying("eye" + std::to_string(level) + "_idle", 9));
  }
  EXPECT_THAT(risesAt, ElementsAre(29, 85));
  EXPECT_EQ(hits, 141);
  EXPECT_TRUE(hitWithNoDropFree);

  RunFrames(2);
  EXPECT_TRUE(Evil()->IsPlaying("death_start", 6));
  EXPECT_TRUE(Heart()->IsPlaying("death_start", 6));
  EXPECT_TRUE(Evil()->Playing(9).empty());
  EXPECT_FALSE(Fighter()->IsItemEnabled());
  EXPECT_FALSE(CursorManager::effortCursor);
  EXPECT_TRUE(Fighter()->animations->IsPlaying("happy_start"));
  // The evil's death hands back to the boss room.
  RunSeconds(8.5f);
  EXPECT_TRUE(InTheFight());
  EXPECT_TRUE(RunUntil([] { return !InTheFight(); }, 2));
}

// One press lashes once, and the mouth shuts by itself; a press on its way shut opens it again, straight into the
// fast lash.
TEST_F(TongueFightTest, APressLashesOnceAndOneOnTheWayShutReopensTheMouth) {
  EnterTheFight();
  EXPECT_THAT(
      StatesWhile(2, [] { Tap(FighterFace()); }),
      ElementsAre(State::Closed, State::Opening, State::Attacking, State::AttackEnding, State::Closing, State::Closed));
  Tap(FighterFace());
  ASSERT_TRUE(RunUntil([] { return Fighter()->IsIn(State::Closing); }, 2));
  EXPECT_THAT(StatesWhile(0.8f, [] { Tap(FighterFace()); }),
              testing::IsSupersetOf({State::Closing, State::Opening, State::AttackingFast}));
}

// With the pad, where no pointer lies on him, the action button presses.
TEST_F(TongueFightTest, OnThePadTheActionButtonOpensHisMouth) {
  EnterTheFight();
  TakePad();
  EXPECT_THAT(StatesWhile(0.5f, [] { PressAction(); }), testing::IsSupersetOf({State::Closed, State::Opening}));
}

// The effort cursor shows over his head while the pointer is on him, and goes over the background.
TEST_F(TongueFightTest, TheEffortCursorStandsOverHimWhileThePointerIsOnHim) {
  EnterTheFight();
  Tap(FighterFace());
  EXPECT_TRUE(CursorManager::effortCursor);
  const Ref<Object> cursor = World::Get("EffortCursor(Clone)");
  EXPECT_TRUE(cursor->IsActive());
  EXPECT_FLOAT_EQ(cursor->Position().x, Fighter()->object->Position().x);
  EXPECT_FLOAT_EQ(cursor->Position().y, Fighter()->object->Position().y + 6);
  Tap(Vec2(Fight()->object->Position()) + Vec2(8, -6));
  EXPECT_FALSE(CursorManager::effortCursor);
}

// A seed that meets shut lips falls away and lets the evil spit again; one that comes into an open mouth kills him,
// and he dies in the fight.
TEST_F(TongueFightTest, ASeedFallsOffShutLipsAndKillsThroughAnOpenMouth) {
  for (const bool pressing : {false, true}) {
    EnterTheFight();
    Fighter()->forceAttack = true;
    RunFrames(2);
    ASSERT_TRUE(Evil()->IsPlaying("mouth_prepare_loop", 4));
    const auto seedArrived = [] {
      return Fighter()->animations->IsPlaying("seed_failed", 1) || Fighter()->IsIn(State::Killed);
    };
    if (pressing) {
      ASSERT_TRUE(PressUntil(seedArrived, 8));
    } else {
      ASSERT_TRUE(RunUntil(seedArrived, 8));
    }
    if (!pressing) {
      EXPECT_FALSE(Fighter()->IsIn(State::Killed));
      EXPECT_TRUE(RunUntil([] { return !Fighter()->spitAttackingInProgress; }, 3));
      EXPECT_FALSE(Boy()->gameOverCoroutineInProgress);
      continue;
    }
    EXPECT_TRUE(Fighter()->IsIn(State::Killed));
    ASSERT_TRUE(RunUntil([] { return Boy()->gameOverCoroutineInProgress; }, 5));
    EXPECT_TRUE(InTheFight());
    EXPECT_TRUE(Evil()->IsPlaying("mouth_idle", 4));
    EXPECT_TRUE(Fighter()->animations->IsPlaying("death_start") || Fighter()->animations->IsPlaying("death_loop"));
    EXPECT_FALSE(CursorManager::effortCursor);
  }
}

// Come from the heart, his head biting the evil, a seed that kills him is counted as a death of its own.
TEST_F(TongueFightTest, ASeedDeathAfterTheHeartCountsAsTheHeadsBite) {
  Globals::DeleteSaveGamesFromLevel(kLevel);
  LoadLevel(kLevel);
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 20));
  BossRoom()->SetGlimkinInside(false);
  Boy()->ShownAnimations()->Loop("evil_attack_loop");
  EnterSubroom("Subroom_C_Tongue");
  ASSERT_TRUE(RunUntil([] { return InTheFight() && !IsInputLocked(); }, 10));
  Fighter()->forceAttack = true;
  ASSERT_TRUE(PressUntil([] { return Fighter()->IsIn(State::Killed); }, 8));
  ASSERT_TRUE(RunUntil([] { return Boy()->gameOverCoroutineInProgress; }, 5));
  EXPECT_TRUE(Globals::deathsDictionary.Contains("evil_attack_loop"));
}

// The fight saves its checkpoint as it comes in, and asks for no hint: a dream would take him out of it.
TEST_F(TongueFightTest, TheFightIsSavedAsItBeginsAndDreamsNothing) {
  EnterTheFight();
  EXPECT_EQ(LevelSerializer::SavedGames()["5_05b_possessedgrandpa"].back().Name, "InsideTongueSubscene");
  EXPECT_FALSE(Boy()->dreamHints->HasDreamToShow());
  Boy()->dreamHints->StartDream();
  RunSeconds(2);
  EXPECT_TRUE(InTheFight());
  EXPECT_FALSE(Boy()->dreamHints->IsDreaming());
}

class TongueBoneTest : public PlayerTest {};

// The lung hole takes his tongue's bone over from its animation, and gives it back.
TEST_F(TongueBoneTest, TheSwitchHandsTheBoneOverAndBack) {
  Build(R"(
Head:
  rig: {file: stick, bones: override}
  /Mesh/stick/Bones-Root/root/trunk: {mono_5_05B_TongueBoneRegistration: {}}
)");
  RunFrames(1);
  const Ref<BoneHandle> bone = World::Get("Head")->Child("Mesh/stick/Bones-Root/root/trunk")->Get<BoneHandle>();
  EXPECT_EQ(mono_5_05B_TongueBoneRegistration::tongueBone, bone->object);
  EXPECT_EQ(bone->mode, BoneHandle::Mode::Follow);
  mono_5_05B_TongueBoneRegistration::StartOverride();
  EXPECT_EQ(bone->mode, BoneHandle::Mode::Override);
  mono_5_05B_TongueBoneRegistration::StopOverride();
  EXPECT_EQ(bone->mode, BoneHandle::Mode::Follow);
}

// The earlier controller of the fight, which the level does not place: it shows the effort cursor only while input is
// free, plays the first eye at once, and at a progress of 1 lets the evil die with its mouth at rest.
TEST_F(TongueFightTest, TheEarlierControllerPlaysTheFirstEyeAtOnceAndLetsTheEvilDie) {
  Globals::DeleteSaveGamesFromLevel(kLevel);
  LoadLevel(kLevel);
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 30));
  Build(R"(
Subroom_C_TongueEarlier:
  use: BareCloseUp
  position: [0, 400]
  scene_5_05B_C_Tongue: {}
  light: {size: 10}
  /SpitParticleManager: {mono_5_05B_C_SpitParticleManager: {}}
)");
  const Ref<scene_5_05B_C_Tongue> earlier = World::Get("Subroom_C_TongueEarlier")->Get<scene_5_05B_C_Tongue>();
  GameSceneManager::scenes.push_back(earlier);
  EnterSubroom("Subroom_C_TongueEarlier");
  RunSeconds(3);
  ASSERT_EQ(GameSceneManager::actualSubScene, earlier);
  ASSERT_FALSE(IsInputLocked());
  const Ref<AnimationsFramework> evil = earlier->animationsEvil;
  EXPECT_TRUE(CursorManager::effortCursor);
  const Ref<Object> cursor = World::Get("EffortCursor(Clone)");
  {
    const InputLock lock;
    RunFrames(1);
    EXPECT_FALSE(cursor->IsActive());
  }
  RunFrames(1);
  EXPECT_TRUE(cursor->IsActive());
  EXPECT_TRUE(evil->IsPlaying("idle", 1));
  EXPECT_TRUE(evil->IsPlaying("eye1_idle", 9));
  EXPECT_EQ(earlier->progress, 0);

  earlier->progress = 1;
  RunFrames(2);
  EXPECT_TRUE(earlier->evilDefeated);
  EXPECT_TRUE(evil->IsPlaying("mouth_idle", 4));
  EXPECT_TRUE(evil->IsPlaying("death_start", 6));
  CursorManager::effortCursor = false;
}

// The figure comes forward and transforms in the frame that the boy, his lap run to its end, cowers; the stage
// hands back to the boss room once, and the grandfather's knob shows there.
TEST_F(TongueFightTest, TheDecoyBoyEndsHisLapBeforeHeCowersAndTheStageHandsBackOnce) {
  LoadLevel(kLevel);
  RunSeconds(1);
  const Ref<scene_5_05B_B_Decoy> decoy = Subroom<scene_5_05B_B_Decoy>("Subroom_B_Decoy");
  const Ref<item_5_05B_B_GlimkinActor> boy = decoy->Item<item_5_05B_B_GlimkinActor>("GlimkinActor");
  const Ref<AItem> figure = decoy->Item("BackgroundActor");
  EnterSubroom("Subroom_B_Decoy");
  ASSERT_TRUE(RunUntil([decoy] { return GameSceneManager::actualSubScene == decoy; }, 3));
  float runLeft = -1;
  for (float waited = 0; !boy->isScared && waited < 30; waited += Time::kFrame) {
    runLeft = boy->animations->DurationToAnimationEnd();
    RunFrames(1);
  }
  ASSERT_TRUE(boy->isScared);
  EXPECT_LE(runLeft, Time::kFrame);
  RunFrames(1);
  EXPECT_TRUE(boy->animations->IsPlaying("scared"));
  EXPECT_TRUE(figure->animations->IsPlaying("transform"));
  ASSERT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene == GameSceneManager::mainScene; }, 10));
  RunFrames(2);
  EXPECT_TRUE(decoy->returnToMain);
  if (const Ref<AItem> knob = BossRoom()->Knob()) EXPECT_TRUE(knob->IsIn(item_5_05B_GrandpaKnob::State::Disabled));
}

// A developer's shortcut plays the whole decoy a hundred times as fast, and the boss room runs at its own pace again.
TEST_F(TongueFightTest, TheDecoysShortcutRunsItAHundredTimesAsFast) {
  LoadLevel(kLevel);
  RunSeconds(1);
  const Ref<scene_5_05B_B_Decoy> decoy = Subroom<scene_5_05B_B_Decoy>("Subroom_B_Decoy");
  BossRoom()->DebugShortcutWithoutDecoy();
  ASSERT_TRUE(RunUntil([] { return Time::scale == 100; }, 2));
  EXPECT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene == GameSceneManager::mainScene; }, 0.5f));
  EXPECT_TRUE(decoy->returnToMain);
  EXPECT_EQ(Time::scale, 1);
}

}  // namespace
