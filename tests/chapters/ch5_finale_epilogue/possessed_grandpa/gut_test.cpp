#include <gmock/gmock.h>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/bubbles.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/heart.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/inside.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/intestines.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/moths.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "5_05B_PossessedGrandpa";
constexpr char kInside[] = "Subroom_A_Inside";
constexpr char kHead[] = "GlimkinRollInside_A_5_05B";

using Gate = item_5_05B_A_Heartgate;
using Earwax = item_5_05B_A_Blocker1_Earwax;
using Meat = item_5_05B_A_Blocker2_Meat;
using Dung = item_5_05B_A_Blocker3_Shit;
using Small = item_5_05B_A_IntestineSmall;

class GutTest : public PlayerTest {
 protected:
  static Ref<scene_5_05B_A_Inside> Inside() { return Subroom<scene_5_05B_A_Inside>(kInside); }
  template <class T = AItem>
  static Ref<T> Thing(std::string_view name) {
    return Inside()->Item<T>(name);
  }
  static Ref<Glimkin> Head() { return World::Get(kHead)->Get<Glimkin>(); }
  static Ref<mono_5_05B_A_GlimkinDirty> Dirt() { return Head()->object->Get<mono_5_05B_A_GlimkinDirty>(); }
  static Ref<mono_5_05B_A_IntestineLarge> Large() {
    return World::Get("IntestineLarge")->Get<mono_5_05B_A_IntestineLarge>();
  }

  // Into the level, and into the body as its fourth trip would come: the tour is over, the head rolls in by the teeth.
  static void Enter() {
    LoadLevel(kLevel);
    // The opening plays first.
    ASSERT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene && !IsInputLocked(); }, 60));
  }
  static void EnterInside() {
    Enter();
    Inside()->firstTimeInsideShowHeart = false;
    EnterSubroom(kInside);
    ASSERT_TRUE(RunUntil([] { return Inside()->IsCurrent() && !IsInputLocked(); }, 20));
    ASSERT_EQ(Boy(), Head());
    RunSeconds(0.5f);
  }
  // Puts the head down at rest, there.
  static void PutHeadAt(Vec2 at) {
    Head()->object->SetPosition(at);
    if (const Ref<Body2D> body = Head()->object->Find<Body2D>()) body->velocity = {};
  }
  static Vec2 At(Ref<Object> helper) { return Vec2(helper->Position()); }
};

// The earwax and the dung may come in either order; the meat fills the pit when the second of them is shown, and
// not while only one is.
TEST_F(GutTest, TheMeatFillsThePitOnceBothOtherPlugsAreShownInEitherOrder) {
  for (const bool earwaxFirst : {true, false}) {
    SCOPED_TRACE(earwaxFirst ? "earwax first" : "dung first");
    Enter();
    const Ref<Earwax> earwax = Thing<Earwax>("Blocker1_Earwax");
    const Ref<Dung> dung = Thing<Dung>("Blocker3_Shit");
    const Ref<Meat> meat = Thing<Meat>("Blocker2_Meat");
    EXPECT_FALSE(earwax->IsItemVisible());
    EXPECT_FALSE(dung->IsItemVisible());
    EXPECT_FALSE(meat->IsItemVisible());
    if (earwaxFirst) {
      earwax->ChangeState(Earwax::State::Enabled);
    } else {
      dung->ChangeState(Dung::State::Enabled);
    }
    RunFrames(3);
    EXPECT_TRUE(earwaxFirst ? earwax->IsItemVisible() : dung->IsItemVisible());
    EXPECT_FALSE(meat->IsItemVisible());
    EXPECT_TRUE(meat->IsIn(Meat::State::Disabled));

    if (earwaxFirst) {
      dung->ChangeState(Dung::State::Enabled);
    } else {
      earwax->ChangeState(Earwax::State::Enabled);
    }
    RunFrames(3);
    EXPECT_TRUE(earwax->IsItemVisible());
    EXPECT_TRUE(dung->IsItemVisible());
    EXPECT_TRUE(meat->IsIn(Meat::State::Enabled));
    EXPECT_TRUE(meat->IsItemVisible());
  }
}

// Reached from any state it is in, the gate holds the input while it swings open; only then is the head let through,
// and it can no longer be tapped.
TEST_F(GutTest, TheGateOpensFromEachOfItsStatesAndOnlyThenLetsTheHeadThrough) {
  for (const Gate::State from : {Gate::State::BeginLevel, Gate::State::Introduction, Gate::State::Idle}) {
    SCOPED_TRACE(static_cast<int>(from));
    Enter();
    const Ref<Gate> gate = Thing<Gate>("Heartgate");
    gate->ChangeState(from);
    RunFrames(3);
    ASSERT_TRUE(gate->IsIn(from));
    ASSERT_TRUE(gate->rollCollider->IsEnabled());

    gate->onTarget();
    RunFrames(3);
    EXPECT_TRUE(gate->IsIn(Gate::State::Open));
    EXPECT_TRUE(IsInputLocked());
    EXPECT_FALSE(gate->IsItemEnabled());
    EXPECT_TRUE(gate->rollCollider->IsEnabled());
    ASSERT_TRUE(RunUntil([&] { return !gate->rollCollider->IsEnabled(); }, 5));
    RunFrames(2);
    EXPECT_FALSE(IsInputLocked());
    RunSeconds(2);
    EXPECT_TRUE(gate->IsIn(Gate::State::Open));
  }
}

// The heart beats on while the tour shows it, but its evil does not blink then; afterwards it does, now and then.
TEST_F(GutTest, TheEvilOnTheHeartBlinksOnlyOnceTheTourIsOver) {
  Enter();
  const Ref<item_5_05B_A_Heart> heart = Thing<item_5_05B_A_Heart>("Heart");
  Inside()->firstTimeInsideInProgress = true;
  bool blinked = false, beat = false;
  for (int frame = 0; frame < 60 * 25; ++frame) {
    RunFrames(1);
    blinked = blinked || heart->animations->IsPlaying("blink", 2);
    beat = beat || heart->animations->IsPlaying("beat", 1);
  }
  EXPECT_FALSE(blinked);
  EXPECT_TRUE(beat);
  Inside()->firstTimeInsideInProgress = false;
  EXPECT_TRUE(RunUntil([&] { return heart->animations->IsPlaying("blink", 2); }, 13));
}

// Reaching the heart, the head flies at the evil with the input held, and the fight is shown close up.
TEST_F(GutTest, TheHeadThatReachesTheHeartAttacksTheEvilAndTheFightIsShown) {
  EnterInside();
  const Ref<item_5_05B_A_Heart> heart = Thing<item_5_05B_A_Heart>("Heart");
  PutHeadAt(At(heart->helpers["StandHelper"]));
  RunFrames(2);
  heart->onTarget();
  RunFrames(2);
  EXPECT_TRUE(IsInputLocked());
  EXPECT_TRUE(Head()->ShownAnimations()->IsPlaying("evil_attack_start"));
  ASSERT_TRUE(RunUntil([] { return Head()->ShownAnimations()->IsPlaying("evil_attack_loop"); }, 5));
  EXPECT_TRUE(IsInputLocked());
  ASSERT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene->object->name == "Subroom_C_Tongue"; }, 5));
}

// Under the hole while the goo falls, the head is stained at level 7, again and again while it stays. Each stretch
// of more than 4 units rolled wears a step off, three times as fast right of the intestine; a wobble does not count.
TEST_F(GutTest, TheDungWearsOffInSevenStretchesOfRollingAThirdAsLongRightOfTheIntestine) {
  EnterInside();
  const Ref<mono_5_05B_A_GlimkinDirty> dirt = Dirt();
  const Vec2 under = At(Large()->collisionHelper);
  EXPECT_EQ(dirt->dirtyLevel, -1);
  PutHeadAt(under);
  ASSERT_TRUE(RunUntil([&] { return dirt->dirtInProgress; }, 15));
  EXPECT_EQ(dirt->dirtyLevel, 7);
  EXPECT_TRUE(Head()->ShownAnimations()->IsPlaying("shit_07"));
  // A second fall finds him still at 7.
  ASSERT_TRUE(RunUntil([] { return !Large()->stainInProgress; }, 5));
  ASSERT_TRUE(RunUntil([] { return Large()->stainInProgress; }, 15));
  RunFrames(2);
  EXPECT_EQ(dirt->dirtyLevel, 7);
  ASSERT_TRUE(RunUntil([] { return !Large()->stainInProgress; }, 5));

  // A wobble of a thousandth of a unit a frame wears nothing off.
  for (int frame = 0; frame < 120; ++frame) {
    PutHeadAt(under + Vec2(frame % 2 ? 0.001f : 0, 0));
    RunFrames(1);
  }
  EXPECT_EQ(dirt->distance, 0);
  EXPECT_EQ(dirt->dirtyLevel, 7);

  // A unit a frame, on the left: five frames a step; on the right: two.
  const struct {
    float side;
    int framesAStep;
  } cases[] = {{-1, 5}, {+1, 2}};
  for (const auto& [side, framesAStep] : cases) {
    SCOPED_TRACE(side);
    const Vec2 from = under + Vec2(side * 8, 0);
    PutHeadAt(from);
    RunFrames(1);
    dirt->dirtyLevel = 7;
    dirt->distance = 0;
    int frames = 0;
    while (dirt->dirtInProgress && frames < 100) {
      PutHeadAt(from + Vec2(side * (frames % 2 ? 1.f : 0.f), 0));
      RunFrames(1);
      ++frames;
    }
    EXPECT_FALSE(dirt->dirtInProgress);
    EXPECT_EQ(dirt->dirtyLevel, 0);
    EXPECT_NEAR(frames, 7 * framesAStep, 2);
    EXPECT_TRUE(Head()->ShownAnimations()->IsPlaying("shit_00"));
    // Stained afresh for the next case.
    PutHeadAt(under);
    ASSERT_TRUE(RunUntil([&] { return dirt->dirtInProgress; }, 15));
    ASSERT_TRUE(RunUntil([] { return !Large()->stainInProgress; }, 5));
  }
}

// A hint cleans him as far as the moths are concerned, at once.
TEST_F(GutTest, AHintAskedForWhileDirtyLetsTheMothsSeeHimAgain) {
  EnterInside();
  const Ref<mono_5_05B_A_GlimkinDirty> dirt = Dirt();
  PutHeadAt(At(Large()->collisionHelper));
  ASSERT_TRUE(RunUntil([&] { return dirt->dirtInProgress; }, 15));
  ASSERT_TRUE(RunUntil([] { return !Large()->stainInProgress; }, 5));
  Hints()->StartDream();
  ASSERT_TRUE(RunUntil([] { return Hints()->IsDreaming(); }, 3));
  RunFrames(2);
  EXPECT_FALSE(dirt->dirtInProgress);
}

// In the cloud he holds his breath; out of it within 2 s he breathes again, and a later entry starts a fresh 2 s.
// Two seconds in it choke him. Once the intestine is joined, the cloud's stretch is harmless.
TEST_F(GutTest, TwoSecondsInTheCloudChokeHimLessLetsHimBreatheAgain) {
  EnterInside();
  const Ref<Small> intestine = Thing<Small>("IntestineSmall");
  const Vec2 left = At(intestine->helpers["KillingAreaHelperLeft"]);
  const Vec2 right = At(intestine->helpers["KillingAreaHelperRight"]);
  const Vec2 inCloud((left.x + right.x) / 2, left.y);
  const Vec2 outside(right.x + 3, left.y);

  PutHeadAt(inCloud);
  RunFrames(2);
  EXPECT_TRUE(intestine->gasKillingInProgress);
  EXPECT_TRUE(Head()->ShownAnimations()->IsPlaying("hold_breath"));
  RunSeconds(1.5f);
  PutHeadAt(outside);
  RunFrames(2);
  EXPECT_FALSE(intestine->gasKillingInProgress);
  EXPECT_EQ(Head()->ShownAnimations()->Playing(), "");
  PutHeadAt(inCloud);
  RunSeconds(1.5f);
  EXPECT_FALSE(Head()->IsDoomed());
  RunSeconds(0.6f);
  EXPECT_TRUE(Head()->gameOverCoroutineInProgress);
  EXPECT_TRUE(Head()->ShownAnimations()->IsPlaying("death_choke"));
  EXPECT_TRUE(Globals::deathsDictionary.Contains("death_choke"));
}

TEST_F(GutTest, AJoinedIntestinesStretchChokesNobody) {
  EnterInside();
  const Ref<Small> intestine = Thing<Small>("IntestineSmall");
  intestine->ChangeState(Small::State::ConnectedRemoveSmallGas);
  RunFrames(3);
  const Vec2 left = At(intestine->helpers["KillingAreaHelperLeft"]);
  PutHeadAt(Vec2((left.x + At(intestine->helpers["KillingAreaHelperRight"]).x) / 2, left.y));
  RunSeconds(3);
  EXPECT_FALSE(intestine->gasKillingInProgress);
  EXPECT_FALSE(Head()->IsDoomed());
}

// Joined by the head, the intestine stops both gases and the trip ends in the boss room, with the input held all
// the while; two seconds later the dung stands over the left pipe's cup.
TEST_F(GutTest, JoiningTheIntestineStopsTheGasEndsTheTripAndLeavesTheDung) {
  EnterInside();
  const Ref<Small> intestine = Thing<Small>("IntestineSmall");
  intestine->gasManager->StartGasParticleManager();
  intestine->gasSmallManager->StartGasParticleManager();
  PutHeadAt(At(intestine->helpers["StandHelper"]));
  RunFrames(2);
  intestine->onTarget();
  RunFrames(2);
  EXPECT_TRUE(intestine->clicked);
  EXPECT_FALSE(intestine->IsItemEnabled());
  EXPECT_TRUE(Head()->ShownAnimations()->IsPlaying("intestine_use"));
  bool heldThroughout = true;
  ASSERT_TRUE(RunUntil(
      [&] {
        heldThroughout = heldThroughout && IsInputLocked();
        return GameSceneManager::actualSubScene == GameSceneManager::mainScene;
      },
      40));
  EXPECT_TRUE(heldThroughout);
  EXPECT_FALSE(intestine->gasManager->started);
  EXPECT_TRUE(intestine->IsIn(Small::State::ConnectedRemoveSmallGas));
  EXPECT_TRUE(Inside()->Npc("Moths")->IsIn(npc_5_05B_A_Moths::State::FallingDead));
  EXPECT_FALSE(Thing<Dung>("Blocker3_Shit")->IsItemVisible());
  RunSeconds(2.2f);
  EXPECT_TRUE(Thing<Dung>("Blocker3_Shit")->IsItemVisible());
  // The puffs still out live their lives; no new one comes.
  RunSeconds(8);
  for (const auto& puff : intestine->gasSmallManager->gasParticles) EXPECT_FALSE(puff->IsInUse());
  for (const auto& puff : intestine->gasManager->gasParticles) EXPECT_FALSE(puff->IsInUse());
}

// The moths' attack takes the intestine from the taps while it runs; a checkpoint written then gives it back.
TEST_F(GutTest, ALoadGivesAnUnjoinedIntestineBackToTheTaps) {
  EnterInside();
  Thing<Small>("IntestineSmall")->Disable();
  ComeBackFromACheckpoint(kLevel, 3);
  EXPECT_TRUE(Thing<Small>("IntestineSmall")->IsItemEnabled());
  EXPECT_TRUE(Thing<Small>("IntestineSmall")->IsIn(Small::State::Disconnected));
}

// A checkpoint written after the intestine was joined: no gas at all, the vent shut, the moths dead on the ground,
// the dung in its place, and the intestine deaf to taps.
TEST_F(GutTest, AfterALoadAJoinedIntestineLetsOutNoGasAndTheDungStands) {
  EnterInside();
  const Ref<Small> joined = Thing<Small>("IntestineSmall");
  joined->clicked = true;
  ComeBackFromACheckpoint(kLevel, 3);
  const Ref<Small> intestine = Thing<Small>("IntestineSmall");
  EXPECT_TRUE(intestine->clicked);
  EXPECT_TRUE(intestine->IsIn(Small::State::ConnectedRemoveSmallGas));
  EXPECT_FALSE(intestine->gasManager->started);
  EXPECT_FALSE(intestine->gasSmallManager->started);
  EXPECT_FALSE(intestine->IsItemEnabled());
  EXPECT_TRUE(intestine->animations->IsPlaying("connect_loop", 1));
  EXPECT_TRUE(Thing<Dung>("Blocker3_Shit")->IsItemVisible());
  EXPECT_TRUE(Inside()->Npc("Moths")->IsIn(npc_5_05B_A_Moths::State::FallingDead));
  RunSeconds(2);
  for (const auto& puff : intestine->gasManager->gasParticles) EXPECT_FALSE(puff->IsInUse());
}

// Each point lets out a puff at most every 3.2 s; with the pool all out, nothing more comes.
TEST_F(GutTest, AGasPointCoolsDownAfterEachPuffAndAFullPoolEmitsNothing) {
  Enter();
  const Ref<mono_5_05B_A_GasParticlesManager> gas = Thing<Small>("IntestineSmall")->gasManager;
  ASSERT_EQ(gas->gasParticles.size(), 35u);
  ASSERT_GE(gas->helpers.size(), 2u);
  gas->StartGasParticleManager();
  for (float& coolDown : gas->helpersTime) coolDown = 0;
  gas->StartGasParticle();
  const auto cooling = std::ranges::count_if(gas->helpersTime, [](float t) { return t > 3; });
  EXPECT_EQ(cooling, 1);
  EXPECT_EQ(std::ranges::count_if(gas->gasParticles, [](const auto& p) { return p->IsInUse(); }), 1);

  for (const auto& puff : gas->gasParticles) {
    if (!puff->IsInUse()) puff->StartParticle(gas->helpers[0]);
  }
  for (float& coolDown : gas->helpersTime) coolDown = 0;
  gas->StartGasParticle();
  EXPECT_TRUE(std::ranges::all_of(gas->helpersTime, [](float t) { return t <= 0; }));
  gas->EndGasParticleManager();
  EXPECT_TRUE(std::ranges::all_of(gas->gasParticles, [](const auto& p) { return p->endParticleMode; }));
}

// The blood cells: with all forty drifting a lane skips its cell and waits again; a cell ends at its path's end.
TEST_F(GutTest, ABloodCellLaneSkipsItsCellWhileThePoolIsOut) {
  Enter();
  const std::vector<Ref<mono_5_05B_A_MemoryBubbleManager>> managers = World::All<mono_5_05B_A_MemoryBubbleManager>();
  ASSERT_EQ(managers.size(), 2u);
  for (const auto& manager : managers) {
    ASSERT_EQ(manager->bubbles.size(), 40u);
    EXPECT_EQ(manager->LaneCount(), manager->bubblesSubname.empty() ? 4 : 2);
  }
  const Ref<mono_5_05B_A_MemoryBubbleManager> manager = managers[0];
  for (const auto& cell : manager->bubbles) {
    if (!cell->IsInUse()) cell->StartMemoryBubble(1, false, 1, manager->bubblesSubname);
  }
  manager->time[1] = 0.001f;
  RunFrames(2);
  EXPECT_GE(manager->time[1], 1.9f);
  EXPECT_TRUE(std::ranges::all_of(manager->bubbles, [](const auto& cell) { return cell->IsInUse(); }));
}

// An evil cell drifts its path from the end back to the start, a good one from the start on; both at a unit a second.
TEST_F(GutTest, EvilCellsDriftTheirPathBackwardsAndGoodOnesForwards) {
  Enter();
  const Ref<mono_5_05B_A_MemoryBubbleManager> manager =
      World::Get("MemoryBubbles")->Get<mono_5_05B_A_MemoryBubbleManager>();
  for (const auto& cell : manager->bubbles) cell->StopBubble();
  for (float& countdown : manager->time) countdown = 100;
  const Ref<mono_5_05B_A_MemoryBubble> evil = manager->bubbles[0], good = manager->bubbles[1];
  evil->StartMemoryBubble(0, true, 1, manager->bubblesSubname);
  good->StartMemoryBubble(1, false, 1, manager->bubblesSubname);
  const Ref<Path> evilPath = Path::Named("PathEvil"), goodPath = Path::Named("Path1");
  RunSeconds(2);
  const auto along = [](const Ref<Path>& path, float fraction) { return Vec2(path->PointAt(fraction)); };
  EXPECT_NEAR(glm::distance(Vec2(evil->object->Position()), along(evilPath, 1 - 2 / evilPath->Length())), 0, 0.1f);
  EXPECT_NEAR(glm::distance(Vec2(good->object->Position()), along(goodPath, 2 / goodPath->Length())), 0, 0.1f);
}

// A drop falls 4.05 in its second and is gone the frame after; a sixth, while five fall, is not shown.
TEST_F(GutTest, ADropFallsItsLengthAndASixthIsNotShown) {
  Enter();
  const Ref<mono_5_05B_A_BloodDropParticleManager> drops = World::All<mono_5_05B_A_BloodDropParticleManager>().at(0);
  const Vec3 from = drops->object->Position();
  drops->StartParticle(from);
  RunFrames(1);
  const Ref<mono_5_05B_A_BloodDropParticle> first = drops->particles[0];
  EXPECT_TRUE(first->IsInUse());
  for (int i = 0; i < 5; ++i) drops->StartParticle(from);
  EXPECT_EQ(std::ranges::count_if(drops->particles, [](const auto& d) { return d->IsInUse(); }), 5);
  ASSERT_TRUE(RunUntil([&] { return !first->IsInUse(); }, 2));
  EXPECT_NEAR(first->object->Position().y, from.y - 4.05f, 0.01f);
}

// The hair whips aside once as the head comes in; staying in it does not start it again, coming back in does.
TEST_F(GutTest, TheHairStirsOnceEachTimeTheHeadRollsIntoIt) {
  EnterInside();
  const Ref<mono_5_05B_A_Hair> hair = World::All<mono_5_05B_A_Hair>().at(0);
  const Vec2 at = At(hair->object);
  PutHeadAt(at + Vec2(4, 0.5f));
  RunFrames(2);
  EXPECT_FALSE(hair->inHair);
  PutHeadAt(at + Vec2(0.5f, 0.5f));
  RunFrames(1);
  EXPECT_TRUE(hair->animations->IsPlaying("touch_loop"));
  RunSeconds(0.3f);
  const float left = hair->animations->DurationToAnimationEnd();
  RunFrames(1);
  EXPECT_LT(hair->animations->DurationToAnimationEnd(), left);
  PutHeadAt(at + Vec2(4, 0.5f));
  RunSeconds(2);
  EXPECT_TRUE(hair->animations->IsPlaying("idle"));
  PutHeadAt(at + Vec2(0.5f, 0.5f));
  RunFrames(1);
  EXPECT_TRUE(hair->animations->IsPlaying("touch_loop"));
}

}  // namespace
