#include "chapters/ch5_finale_epilogue/possessed_grandpa/inside.h"

#include <gmock/gmock.h>

#include <map>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/checkpoints.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/grandpa.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/intestines.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/moths.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/teeth.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/torches.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/physics.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "5_05B_PossessedGrandpa";
using ToothState = mono_5_05B_A_Teeth::Tooth::State;

class InsideTest : public PlayerTest {
 protected:
  void SetUp() override {
    mono_5_05B_A_Torch::ResetPrepareToExitFromInside();
    LoadLevel(kLevel);
    // The opening plays first.
    ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 30));
  }
  void TearDown() override { mono_5_05B_A_Torch::ResetPrepareToExitFromInside(); }

  static Ref<scene_5_05B_A_Inside> Inside() { return Subroom<scene_5_05B_A_Inside>(); }
  static Ref<mono_5_05B_A_Teeth> Teeth() { return World::Get("Teeth")->Get<mono_5_05B_A_Teeth>(); }
  static Ref<Glimkin> Head() { return MainRoom<scene_5_05B_Main>()->glimkinInside; }
  // The head is the protagonist, lying at that place.
  static Ref<Glimkin> HeadAt(Vec2 place) {
    if (Boy() != Head()) MainRoom<scene_5_05B_Main>()->SetGlimkinInside(false);
    const Ref<Glimkin> head = Boy();
    head->object->SetPosition(place);
    if (const Ref<Body2D> body = head->object->Find<Body2D>()) body->velocity = {};
    return head;
  }
  // Each tooth's times of starting down, from now on, over that time.
  static std::map<int, std::vector<float>> StartsOver(float seconds) {
    std::map<int, std::vector<float>> starts;
    std::array<ToothState, 8> before{};
    for (int i = 0; i < 8; ++i) before[i] = Teeth()->teeth[i].state;
    for (float t = 0; t < seconds; t += Time::kFrame) {
      RunFrames(1);
      for (int i = 0; i < 8; ++i) {
        const ToothState now = Teeth()->teeth[i].state;
        if (now == ToothState::StartHit && before[i] != ToothState::StartHit) starts[i + 1].push_back(t);
        before[i] = now;
      }
    }
    return starts;
  }
  static void SetAttackLevel(int level) {
    GameSceneManager::mainScene->Npc<npc_5_05B_Grandpa2>("Grandpa2")->attackLevel = level;
  }
};

// The teeth are made between their gap helpers: each in the middle of its two, nine tenths of their distance wide.
TEST_F(InsideTest, EachToothLiesBetweenItsGapsAndTakesNineTenthsOfTheirWidth) {
  const Ref<mono_5_05B_A_Teeth> teeth = Teeth();
  for (int i = 0; i < 8; ++i) {
    const auto& tooth = teeth->teeth[i];
    const float left = teeth->gapHelpers[i]->Position().x, right = teeth->gapHelpers[i + 1]->Position().x;
    EXPECT_EQ(tooth.idx, i + 1);
    EXPECT_FLOAT_EQ(tooth.position.x, (left + right) / 2);
    EXPECT_FLOAT_EQ(tooth.width, (right - left) * 0.9f);
    EXPECT_EQ(tooth.state, ToothState::Rise);
    EXPECT_TRUE(teeth->object->FindChild("ToothCollider" + std::to_string(i + 1)));
  }
}

// Level 1: teeth 1, 2, 5 and 6, then 3 s later 3, 4, 7 and 8, at half speed, each after half a second's shiver; a
// second start is ignored. A level that changes is taken up at the next round: level 2 is a wave from 8 down to 1,
// 0.55 s apart, at 0.6, which then stays for the other levels too.
TEST_F(InsideTest, TheTeethBiteInTheRoundsOfTheFirstTwoAttackLevels) {
  SetAttackLevel(1);
  Teeth()->StartTeeth();
  Teeth()->StartTeeth();
  const auto first = StartsOver(6.1f);
  EXPECT_FLOAT_EQ(Teeth()->animations->GetTimeScale(), 0.5f);
  for (const int tooth : {1, 2, 5, 6})
    EXPECT_THAT(first.at(tooth), testing::ElementsAre(testing::FloatNear(0.7f, 0.05f)));
  for (const int tooth : {3, 4, 7, 8})
    EXPECT_THAT(first.at(tooth), testing::ElementsAre(testing::FloatNear(3.7f, 0.05f)));

  SetAttackLevel(2);
  const auto wave = StartsOver(8);
  EXPECT_FLOAT_EQ(Teeth()->animations->GetTimeScale(), 0.6f);
  const float eighth = wave.at(8).front();
  for (int tooth = 7; tooth >= 1; --tooth) {
    EXPECT_NEAR(wave.at(tooth).front() - eighth, 0.55f * static_cast<float>(8 - tooth), 0.05f) << tooth;
  }
  SetAttackLevel(4);
  StartsOver(5);
  EXPECT_FLOAT_EQ(Teeth()->animations->GetTimeScale(), 0.6f);
}

// Level 3: in each of four passes two teeth stay up, 8 and 7 first, through its wave and its full bite; then all
// eight bite together. Level 4: the even teeth, the odd ones, then all but 3 and 6, 3 s apart.
TEST_F(InsideTest, TheTeethLeaveAGapThatMovesLeftAtLevelThreeAndSpareTwoAtLevelFour) {
  SetAttackLevel(3);
  Teeth()->StartTeeth();
  const auto passes = StartsOver(25.7f);
  constexpr float kPass = 5.7f;
  const auto startsIn = [&](int tooth, float from, float to) {
    return std::ranges::count_if(passes.at(tooth), [&](float t) { return t >= from && t < to; });
  };
  for (int g = 0; g < 4; ++g) {
    const float from = 0.2f + kPass * static_cast<float>(g), to = from + kPass;
    for (int tooth = 1; tooth <= 8; ++tooth) {
      const bool gap = tooth == 8 - 2 * g || tooth == 7 - 2 * g;
      EXPECT_EQ(startsIn(tooth, from, to), gap ? 0 : 2) << "pass " << g << ", tooth " << tooth;
    }
  }
  const float closing = 0.2f + 4 * kPass;
  for (int tooth = 1; tooth <= 8; ++tooth) EXPECT_EQ(startsIn(tooth, closing, closing + 1), 1) << tooth;

  SetAttackLevel(4);
  const auto spare = StartsOver(9.2f);
  const float even = spare.at(2).front();
  for (const int tooth : {4, 6, 8}) EXPECT_NEAR(spare.at(tooth).front(), even, 0.02f);
  for (const int tooth : {1, 3, 5, 7}) EXPECT_NEAR(spare.at(tooth).front(), even + 3, 0.05f);
  for (const int tooth : {1, 2, 4, 5, 7, 8}) EXPECT_NEAR(spare.at(tooth).back(), even + 6, 0.05f);
  for (const int tooth : {3, 6}) EXPECT_LT(spare.at(tooth).back(), even + 5);
}

// A tooth starting down over the head's middle crushes it: "death_crash" and the game over, with input locked; one
// that is down pushes the head aside, harder to the left; one that has risen does nothing. A head outside the teeth's
// box, or one already dying, is left alone.
TEST_F(InsideTest, AToothCrushesAHeadUnderItsMiddleAndPushesOneBesideIt) {
  const Ref<mono_5_05B_A_Teeth> teeth = Teeth();
  auto& third = teeth->teeth[2];
  const float y = teeth->gapHelpers[0]->Position().y;
  const Ref<Glimkin> head = HeadAt({third.position.x + third.width * 0.8f, y});
  const Ref<Body2D> body = head->object->Get<Body2D>();
  head->MoveSystem()->direction = Glimkin::kRight;

  third.state = ToothState::Hitted;
  RunFrames(1);
  const float right = body->velocity.x;
  EXPECT_GT(right, 0);
  head->object->SetPosition(Vec2(third.position.x - third.width * 0.8f, y));
  RunFrames(1);
  EXPECT_NEAR(body->velocity.x, -1.25f * right, 0.2f * right);

  third.state = ToothState::Rise;
  body->velocity = {};
  RunFrames(1);
  EXPECT_NEAR(body->velocity.x, 0, 0.05f);

  // Above the box, or dying, the head is not crushed.
  third.state = ToothState::StartHit;
  head->object->SetPosition(Vec2(third.position.x, y + 0.6f));
  RunFrames(1);
  EXPECT_FALSE(teeth->crushed);
  head->object->SetPosition(Vec2(third.position.x, y));
  head->gameOverCoroutineInProgress = true;
  RunFrames(1);
  EXPECT_FALSE(teeth->crushed);
  head->gameOverCoroutineInProgress = false;

  RunFrames(1);
  EXPECT_TRUE(teeth->crushed);
  EXPECT_TRUE(IsInputLocked());
  EXPECT_EQ(head->ShownAnimations()->Playing(), "death_crash");
  EXPECT_FALSE(head->object->Find<Body2D>());
  ASSERT_TRUE(RunUntil([&] { return head->gameOverCoroutineInProgress; }, 5));
  EXPECT_TRUE(Globals::deathsDictionary.Contains("death_crash"));
}

// The tongue licks once, when the head first comes within a unit of its place; the teeth and the tongue come nearer
// while the head is within 6 of the watcher, and go back when it leaves.
TEST_F(InsideTest, TheTongueLicksOnceAndTheTeethComeNearerWhileTheHeadIsClose) {
  const Ref<Object> tongue = World::Get("Tongue");
  const Ref<AnimationsFramework> licks = tongue->Get<AnimationsFramework>();
  const Ref<Object> watcher = World::Get("TeethTongueChangeZ");
  EXPECT_TRUE(licks->IsPlaying("idle"));
  HeadAt(Vec2(tongue->Child("Helpers/StandHelper")->Position()));
  RunFrames(2);
  EXPECT_TRUE(licks->IsPlaying("kill"));
  EXPECT_FLOAT_EQ(Teeth()->object->Position().z, -2);
  EXPECT_FLOAT_EQ(tongue->Position().z, -2.5f);

  HeadAt(Vec2(watcher->Position()) + Vec2(-7, 0));
  RunSeconds(3);
  EXPECT_FLOAT_EQ(Teeth()->object->Position().z, -3.2f);
  EXPECT_FLOAT_EQ(tongue->Position().z, -3.5f);
  HeadAt(Vec2(tongue->Child("Helpers/StandHelper")->Position()));
  RunFrames(2);
  EXPECT_EQ(licks->Playing(), "");
}

// The torches of the body start dark. Lit, a torch shows its flame and light, which fades in; put out, both are gone
// after the given time. Once a trip ends, each lit torch swells 2 s later, over 3 s, to 1.1 times the trip's size, and
// one lit after that swells too. A restore shows each as its checkpoint had it, at once.
TEST_F(InsideTest, TorchesLightGoOutSwellForTheWayOutAndComeBackAsTheyWere) {
  const Ref<mono_5_05B_A_Torch> acid = World::Get("Torch5")->Get<mono_5_05B_A_Torch>();
  const Ref<mono_5_05B_A_Torch> mouth = World::Get("Torch8a")->Get<mono_5_05B_A_Torch>();
  const auto lit = [](const Ref<mono_5_05B_A_Torch>& torch) {
    return torch->object->Child("Mesh")->IsActiveSelf() && torch->object->Child("Light")->IsActiveSelf();
  };
  EXPECT_FALSE(lit(acid));
  EXPECT_FALSE(lit(mouth));

  acid->StartTorch(0.2f);
  EXPECT_TRUE(acid->torchEnabled);
  EXPECT_TRUE(lit(acid));
  EXPECT_TRUE(acid->animations->IsPlaying("on"));
  RunSeconds(0.3f);
  EXPECT_NEAR(acid->lightManager->valueFade, 1, 0.01f);
  EXPECT_NEAR(acid->lightManager->scale.x, 1, 0.01f);

  mono_5_05B_A_Torch::PrepareToExitFromInside(1.8f);
  RunSeconds(1.9f);
  EXPECT_NEAR(acid->lightManager->scale.x, 1, 0.01f);
  mouth->StartTorch(0.2f);
  RunSeconds(3.2f);
  EXPECT_NEAR(acid->lightManager->scale.x, 1.98f, 0.01f);
  RunSeconds(2);
  EXPECT_NEAR(mouth->lightManager->scale.x, 1.98f, 0.01f);

  acid->StopTorch(0.6f);
  EXPECT_FALSE(acid->torchEnabled);
  RunSeconds(0.5f);
  EXPECT_TRUE(lit(acid));
  RunSeconds(0.2f);
  EXPECT_FALSE(lit(acid));

  acid->torchEnabled = true;
  mouth->torchEnabled = false;
  acid->OnDeserialized();
  mouth->OnDeserialized();
  RunFrames(1);
  EXPECT_TRUE(lit(acid));
  EXPECT_NEAR(acid->lightManager->valueFade, 1, 0.01f);
  EXPECT_FALSE(lit(mouth));
}

// A lit torch now and then goes dark for a moment and comes back; one that may not, or any while a trip is ending,
// keeps burning.
TEST_F(InsideTest, LitTorchesFlashNowAndThenUnlessTheyMayNotOrATripIsEnding) {
  const Ref<mono_5_05B_A_Torch> flashing = World::Get("Torch4")->Get<mono_5_05B_A_Torch>();
  const Ref<mono_5_05B_A_Torch> steady = World::Get("Torch3")->Get<mono_5_05B_A_Torch>();
  steady->interrupt = false;
  flashing->StartTorch(0);
  steady->StartTorch(0);
  const auto darkFramesOver = [](const Ref<mono_5_05B_A_Torch>& torch, float seconds) {
    int dark = 0;
    for (float t = 0; t < seconds; t += Time::kFrame) {
      RunFrames(1);
      if (torch->animations->IsPlaying("off")) ++dark;
    }
    return dark;
  };
  EXPECT_GT(darkFramesOver(flashing, 42), 0);
  EXPECT_EQ(darkFramesOver(steady, 42), 0);
  mono_5_05B_A_Torch::PrepareToExitFromInside(1.5f);
  RunFrames(2);
  EXPECT_EQ(darkFramesOver(flashing, 42), 0);
}

// A circle records where the head touched it every frame that it is inside; it saves under its title only once the
// first visit's tour is over, and never while the moths fly at the head. A plain circle saves under its own name.
TEST_F(InsideTest, AnInnerCircleRecordsTheRespawnPointAndSavesUnderItsTitleAfterTheTour) {
  const Ref<Object> circle = World::Get("CheckpointTeeth");
  const Ref<mono_5_05B_Checkpoint> checkpoint = circle->Get<mono_5_05B_Checkpoint>();
  const Ref<scene_5_05B_Main> room = MainRoom<scene_5_05B_Main>();
  ASSERT_TRUE(checkpoint->allowMultipleSave);
  const auto names = [] {
    std::vector<std::string> all;
    for (const auto& entry : LevelSerializer::SavedGames()["5_05b_possessedgrandpa"]) all.push_back(entry.Name);
    return all;
  };
  Inside()->firstTimeInsideShowHeart = true;
  HeadAt(Vec2(circle->Position()) + Vec2(circle->LocalScale().x * 0.9f, 0));
  RunFrames(2);
  EXPECT_EQ(room->insideGlimkinPosition, circle->Position());
  EXPECT_THAT(names(), testing::Not(testing::Contains(checkpoint->title)));

  Inside()->firstTimeInsideShowHeart = false;
  RunFrames(2);
  EXPECT_THAT(names(), testing::Contains(checkpoint->title));

  room->insideGlimkinPosition = {};
  HeadAt(Vec2(circle->Position()) + Vec2(circle->LocalScale().x * 1.1f, 0));
  RunFrames(2);
  EXPECT_EQ(room->insideGlimkinPosition, Vec3{});

  // The moths flying at him: the small intestine is shut off for now, and no circle writes that down.
  const Ref<Object> shelf = World::Get("CheckpointShelf2");
  const Ref<npc_5_05B_A_Moths> moths = Inside()->Npc<npc_5_05B_A_Moths>("Moths");
  moths->flyToKillGlimkinInProgress = true;
  HeadAt(Vec2(shelf->Position()));
  RunFrames(2);
  EXPECT_EQ(room->insideGlimkinPosition, Vec3{});
  EXPECT_THAT(names(), testing::Not(testing::Contains(shelf->Get<mono_5_05B_Checkpoint>()->title)));
  moths->flyToKillGlimkinInProgress = false;
  RunFrames(2);
  EXPECT_THAT(names(), testing::Contains(shelf->Get<mono_5_05B_Checkpoint>()->title));

  const Ref<Object> hub = World::Get("CheckpointHub");
  hub->Get<mono_5_05B_Checkpoint>()->allowMultipleSave = false;
  HeadAt(Vec2(hub->Position()));
  RunFrames(2);
  EXPECT_THAT(names(), testing::Contains("CheckpointHub"));
  EXPECT_EQ(room->insideGlimkinPosition, hub->Position());
}

// The first forgetter forgets the teeth's hint of the inner list once the head comes within a unit of it; the
// second the vomit's.
TEST_F(InsideTest, TheForgettersForgetTheirHintsOfTheInnerListWhenTheHeadComesNear) {
  const Ref<Object> first = World::Get("DreamHintForget1");
  const Ref<Object> second = World::Get("DreamHintForget2");
  HeadAt(Vec2(first->Position()) + Vec2(1.2f, 0));
  RunFrames(2);
  EXPECT_FALSE(first->Get<mono_5_05B_DreamHintForget1>()->once);
  HeadAt(Vec2(first->Position()) + Vec2(0.8f, 0));
  RunFrames(2);
  EXPECT_TRUE(first->Get<mono_5_05B_DreamHintForget1>()->once);
  HeadAt(Vec2(second->Position()));
  RunFrames(2);
  EXPECT_TRUE(second->Get<mono_5_05B_DreamHintForget2>()->once);
  // Both names are of the inner set: forgetting one that it lacks is an error.
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// The first entry shows the way round with the input locked, and the camera comes back to the head; the three trips'
// torches and the two by the mouth end lit, the others dark, and the teeth begin. The inside is red, and every item
// in it is the head's to roll to. Leaving and coming in again tours no more, and puts the head back at the start.
TEST_F(InsideTest, TheFirstEntryToursTheBodyAndLightsItsTorchesAndTheNextDoesNot) {
  const Ref<scene_5_05B_A_Inside> inside = Inside();
  EnterSubroom(scene_5_05B_A_Inside::kName);
  ASSERT_TRUE(RunUntil([&] { return inside->firstTimeInsideInProgress; }, 5));
  EXPECT_EQ(Boy(), Head());
  const Vec3 start = inside->Helper("GlimkinHeadStartHelper")->Position();
  EXPECT_LT(Globals::Vector3DistanceXY(Boy()->object->Position(), start), 3);
  RunSeconds(3);
  EXPECT_TRUE(IsInputLocked());
  const Vec3 heart = inside->Helper("FirstTimeShowHeartCameraHelper")->Position();
  EXPECT_LT(std::abs(Camera::Main()->object->Position().x - heart.x), 3);

  ASSERT_TRUE(RunUntil([&] { return !IsInputLocked(); }, 30));
  EXPECT_FALSE(inside->firstTimeInsideShowHeart);
  EXPECT_TRUE(Teeth()->teethInProgress);
  EXPECT_TRUE(inside->intestineSmall->gasManager->started);
  EXPECT_TRUE(inside->intestineSmall->gasSmallManager->started);
  EXPECT_TRUE(MainRoom<scene_5_05B_Main>()->insideSubsceneA);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(inside->torches[i]->torchEnabled, i <= 2 || i == 7 || i == 9) << i;
  }
  EXPECT_LT(std::abs(Camera::Main()->object->Position().x - Boy()->object->Position().x), 14);
  for (const auto& [name, thing] : inside->items) {
    if (const Ref<AItem> item = thing->Find<AItem>()) EXPECT_EQ(item->glimkinToInteract, Head()) << name;
  }

  // Into the ear the body's sound goes on; out of the body it stops at once.
  ASSERT_TRUE(SoundSystem::music);
  EnterSubroom("Subroom_E_Ear");
  ASSERT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene->object->name == "Subroom_E_Ear"; }, 5));
  EXPECT_GT(SoundSystem::music->volume, 0.2f);
  inside->fromEar = true;
  EnterSubroom(scene_5_05B_A_Inside::kName);
  ASSERT_TRUE(RunUntil([&] { return GameSceneManager::actualSubScene == inside; }, 5));
  ReturnToMainRoom();
  RunFrames(1);
  EXPECT_EQ(SoundSystem::music->volume, 0);
  ASSERT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene == GameSceneManager::mainScene; }, 5));
  EXPECT_FALSE(MainRoom<scene_5_05B_Main>()->insideSubsceneA);
  RunSeconds(2);
  Boy()->object->SetPosition(Vec2(start) + Vec2(-20, 0));
  EnterSubroom(scene_5_05B_A_Inside::kName);
  ASSERT_TRUE(RunUntil([&] { return GameSceneManager::actualSubScene == inside; }, 5));
  RunFrames(1);
  EXPECT_FALSE(inside->firstTimeInsideInProgress);
  EXPECT_LT(Globals::Vector3DistanceXY(Boy()->object->Position(), start), 3);
}

// A restore after the tour relights the three trips' torches and the mouth's within 0.1 s, starts both gas emitters,
// and the teeth once the subroom has faded in; one that took the tongue fight's checkpoint lights and starts nothing.
TEST_F(InsideTest, ARestoreAfterTheTourBringsBackTheTorchesTheGasAndTheTeethButNotFromTheTongueFight) {
  const Ref<scene_5_05B_A_Inside> inside = Inside();
  inside->firstTimeInsideShowHeart = false;
  Globals::lastSaveName = "InsideTongueSubscene";
  inside->OnDeserialized();
  RunSeconds(0.2f);
  for (const auto& torch : inside->torches) EXPECT_FALSE(torch->object->Child("Mesh")->IsActiveSelf());
  EXPECT_FALSE(inside->intestineSmall->gasManager->started);
  EXPECT_FALSE(inside->shouldStartTeeth);

  Globals::lastSaveName = "GlimkinAlwaysSave_InsideTeeth";
  inside->OnDeserialized();
  RunSeconds(0.15f);
  for (const int lit : {0, 1, 2, 7, 9}) {
    EXPECT_TRUE(inside->torches[lit]->object->Child("Mesh")->IsActiveSelf()) << lit;
    EXPECT_NEAR(inside->torches[lit]->lightManager->valueFade, 1, 0.01f) << lit;
  }
  EXPECT_FALSE(inside->torches[3]->object->Child("Mesh")->IsActiveSelf());
  EXPECT_TRUE(inside->intestineSmall->gasManager->started);
  EXPECT_TRUE(inside->intestineSmall->gasSmallManager->started);
  EXPECT_TRUE(inside->shouldStartTeeth);
  EXPECT_FALSE(Teeth()->teethInProgress);
  EnterSubroom(scene_5_05B_A_Inside::kName);
  ASSERT_TRUE(RunUntil([&] { return inside->afterFadeIn; }, 5));
  EXPECT_TRUE(Teeth()->teethInProgress);
  Globals::lastSaveName.clear();
}

}  // namespace
