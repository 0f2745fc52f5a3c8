#include "chapters/ch5_finale_epilogue/possessed_grandpa/lungs.h"

#include <gmock/gmock.h>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/blower.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/bubbles.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/checkpoints.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/inside.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/intestines.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/moths.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/suck_monster.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/torches.h"
#include "engine/physics/physics.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "5_05B_PossessedGrandpa";
constexpr char kInside[] = "Subroom_A_Inside";

using HoleState = item_5_05B_A_LungHole::State;
using LungState = item_5_05B_A_LungLarge::State;
using SmallState = mono_5_05_A_LungSmall::State;
using MothState = npc_5_05B_A_Moths::State;

// Inside the grandfather's body, past the tour, with the head to steer.
class LungsTest : public PlayerTest {
 protected:
  void SetUp() override { Random::Seed(5); }

  static Ref<scene_5_05B_A_Inside> Inside() { return Subroom<scene_5_05B_A_Inside>(kInside); }
  static Ref<Object> Mono(std::string_view name) { return Inside()->object->Child("Mono")->Child(name); }
  static Ref<mono_5_05_A_LungSmall> SmallLung() { return Mono("LungSmall")->Get<mono_5_05_A_LungSmall>(); }
  static Ref<mono_5_05_A_LungPipeLeft> LeftPipe() { return Mono("LungPipeLeft")->Get<mono_5_05_A_LungPipeLeft>(); }
  static Ref<mono_5_05_A_LungPipeRight> RightPipe() { return Mono("LungPipeRight")->Get<mono_5_05_A_LungPipeRight>(); }
  static Ref<item_5_05B_A_LungLarge> Lung() { return Inside()->Item<item_5_05B_A_LungLarge>("LungLarge"); }
  static Ref<item_5_05B_A_LungHole> Hole() { return Inside()->Item<item_5_05B_A_LungHole>("LungHole"); }
  static Ref<item_5_05B_A_ChamberBlower> Blower() {
    return Inside()->Item<item_5_05B_A_ChamberBlower>("ChamberBlower");
  }
  static Ref<npc_5_05B_A_Moths> Moths() { return Inside()->Npc<npc_5_05B_A_Moths>("Moths"); }
  static Ref<npc_5_05B_A_SuckMonster> SuckMonster() { return Inside()->Npc<npc_5_05B_A_SuckMonster>("SuckMonster"); }
  static Ref<item_5_05B_A_IntestineSmall> IntestineSmall() {
    return Inside()->Item<item_5_05B_A_IntestineSmall>("IntestineSmall");
  }
  static Ref<Body2D> HeadBody() { return Boy()->object->Get<Body2D>(); }

  static void GoInside() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene && !IsInputLocked(); }, 60));
    Inside()->firstTimeInsideShowHeart = false;
    EnterSubroom(kInside);
    ASSERT_TRUE(RunUntil([] { return Inside()->IsCurrent() && !IsInputLocked(); }, 20));
    RunSeconds(0.5f);
  }
  // The head lies still at the point, as if it had rolled there.
  static void PutHeadAt(Vec2 at) {
    Boy()->object->SetPosition(Vec3(at, Boy()->object->Position().z));
    HeadBody()->velocity = {};
    HeadBody()->angularVelocity = 0;
  }
  static Vec2 Head() { return Boy()->object->Position(); }
  static Vec2 At(Ref<Object> thing) { return thing->Position(); }
  static Vec2 HelperOf(Ref<Object> thing, std::string_view helper) {
    return thing->Child("Helpers")->Child(helper)->Position();
  }
  // The inside's hints still to show.
  static std::vector<std::string> InsideHints() {
    DreamHintManager& hints = *Boy()->dreamHints;
    const Value list = hints.GetType().FindMember("dreamsOrder2")->Get(Instance::Of(hints));
    std::vector<std::string> names;
    for (const Value& name : list.As<Value::List>()) names.push_back(name.As<std::string>());
    return names;
  }
  static bool Forgotten(std::string_view hint) {
    const std::vector<std::string> left = InsideHints();
    return std::ranges::find(left, hint) == left.end();
  }
  static std::vector<std::string> Saved() {
    std::vector<std::string> names;
    for (const SaveEntry& entry : LevelSerializer::SavedGames()["5_05b_possessedgrandpa"]) names.push_back(entry.Name);
    return names;
  }
};

// Every six seconds, after its breath, the small lung blows: the head in its pit is lifted over it in a second and a
// half, and hovers with the input back until the player presses to one side; pressed left of it, the head is thrown
// onto the left helper and the lung's hint is forgotten; pressed right of it or exactly above it, it goes right or
// left, and right forgets nothing.
TEST_F(LungsTest, TheSmallLungLiftsTheHeadLetsItHoverAndThrowsItWherePressed) {
  struct Case {
    float pointerFromHead;
    bool right;
  };
  for (const Case press : {Case{-3, false}, Case{0, false}, Case{3, true}}) {
    GoInside();
    const Ref<mono_5_05_A_LungSmall> lung = SmallLung();
    PutHeadAt(At(lung->object) + Vec2(0.3f, 0));
    ASSERT_TRUE(RunUntil([&] { return lung->inWind; }, 20)) << press.pointerFromHead;
    EXPECT_TRUE(lung->turnOn);
    EXPECT_TRUE(IsInputLocked());
    EXPECT_EQ(HeadBody()->gravityScale, 0);
    RunSeconds(1.5f);
    EXPECT_THAT(Head(), IsNear(At(lung->windTargetHelper), 0.45f));
    RunFrames(3);
    EXPECT_FALSE(IsInputLocked());
    const Vec2 hover = Head();
    Input::Feed::MouseMoved(Camera::Main()->WorldToScreen(hover + Vec2(press.pointerFromHead, 0)));
    Input::Feed::Button(MouseButton::Left, true);
    RunFrames(3);
    Input::Feed::Button(MouseButton::Left, false);
    EXPECT_TRUE(IsInputLocked());
    ASSERT_TRUE(RunUntil([&] { return !lung->inWind; }, 2));
    const Ref<Object> target = press.right ? lung->windTargetRightHelper : lung->windTargetLeftHelper;
    EXPECT_THAT(Head(), IsNear(At(target) + Vec2(0, Boy()->object->Get<CircleCollider2D>()->radius), 0.2f));
    EXPECT_GT(HeadBody()->gravityScale, 0);
    EXPECT_EQ(Forgotten("image_5_05B_hint02_lung"), !press.right) << press.pointerFromHead;
  }
}

// A blow that ends while the head hovers lets it fall where it is, unthrown.
TEST_F(LungsTest, TheHeadFallsWhereItHoversWhenTheSmallLungStopsBlowing) {
  GoInside();
  const Ref<mono_5_05_A_LungSmall> lung = SmallLung();
  PutHeadAt(At(lung->object));
  ASSERT_TRUE(RunUntil([&] { return lung->inWind; }, 20));
  ASSERT_TRUE(RunUntil([&] { return !lung->turnOn; }, 10));
  RunFrames(2);
  EXPECT_FALSE(lung->inWind);
  EXPECT_FALSE(IsInputLocked());
  EXPECT_GT(HeadBody()->gravityScale, 0);
  EXPECT_FALSE(Forgotten("image_5_05B_hint02_lung"));
  EXPECT_LT(std::abs(Head().x - At(lung->windTargetHelper).x), 0.5f);
}

// While the large lung breathes out, the left pipe lifts the head as the small lung does, and throws it left onto the
// second shelf, forgetting its hint.
TEST_F(LungsTest, TheLeftPipeThrowsTheHeadLeftWhileTheLargeLungBreathesOut) {
  GoInside();
  const Ref<mono_5_05_A_LungPipeLeft> pipe = LeftPipe();
  ASSERT_TRUE(RunUntil([&] { return pipe->turnOn; }, 10));
  PutHeadAt(At(pipe->object));
  ASSERT_TRUE(RunUntil([&] { return pipe->inWind; }, 1));
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 3));
  EXPECT_TRUE(pipe->turnOn);
  Tap(Head() + Vec2(-3, 0));
  ASSERT_TRUE(RunUntil([&] { return !pipe->inWind; }, 2));
  EXPECT_THAT(Head(), IsNear(At(pipe->windTargetLeftHelper) + Vec2(0, 0.9f), 0.3f));
  EXPECT_TRUE(Forgotten("image_5_05B_hint03_kidney"));
}

// The right pipe carries the head onto the spike: past nine tenths of the way he dies once and the blood drips; a
// blow that ends sooner leaves him pierced and alive, his body his own again.
TEST_F(LungsTest, TheRightPipeSpikesTheHeadUnlessItsBlowEndsFirst) {
  GoInside();
  const Ref<mono_5_05_A_LungPipeRight> pipe = RightPipe();
  ASSERT_TRUE(RunUntil([&] { return pipe->turnOn; }, 10));
  PutHeadAt(At(pipe->object));
  ASSERT_TRUE(RunUntil([&] { return pipe->inWind; }, 1));
  EXPECT_FALSE(Boy()->object->Get<CircleCollider2D>()->IsEnabled());
  RunSeconds(0.6f);
  pipe->SetBlowState(false);
  ASSERT_TRUE(RunUntil([&] { return !pipe->inWind; }, 1));
  EXPECT_EQ(Boy()->ShownAnimations()->lastStartedAnimationName, "death_spike");
  EXPECT_FALSE(Boy()->gameOverCoroutineInProgress);
  EXPECT_TRUE(Boy()->object->Get<CircleCollider2D>()->IsEnabled());
  EXPECT_GT(HeadBody()->gravityScale, 0);
  EXPECT_FALSE(HeadBody()->fixedAngle);

  GoInside();
  ASSERT_TRUE(RunUntil([&] { return RightPipe()->turnOn; }, 10));
  PutHeadAt(At(RightPipe()->object));
  ASSERT_TRUE(RunUntil([&] { return Boy()->gameOverCoroutineInProgress; }, 1.1f));
  RunSeconds(0.2f);
  EXPECT_THAT(Head(), IsNear(At(RightPipe()->windTargetHelper), 0.05f));
  EXPECT_TRUE(Globals::deathsDictionary.Contains("death_spike"));
  RunSeconds(0.5f);
  EXPECT_TRUE(std::ranges::any_of(RightPipe()->bloodDropParticleManager->particles,
                                  [](const auto& drop) { return drop->IsInUse(); }));
}

// A tap on the large lung makes him laugh, and nothing more.
TEST_F(LungsTest, ATapOnTheLargeLungOnlyMakesHimLaugh) {
  GoInside();
  PutHeadAt(At(Lung()->GetStandHelper()) + Vec2(-1, 0));
  Lung()->onTarget();
  RunFrames(2);
  EXPECT_EQ(Playing(), "laugh");
  RunSeconds(3);
  EXPECT_TRUE(Lung()->IsIn(LungState::Enabled));
}

// The plugged hole: the first flame step as the clog's start ends, then a step at every 1.5 s of frame time passed,
// the fourth just over 4.5 s after the first; the flame skips its first size. The lungs burn out, the small lung and
// the blower stop, the third torch goes out and he is back in the boss room; the hole stays plugged and says so.
TEST_F(LungsTest, ThePluggedHoleBurnsTheLungsOutInFourFlameStepsAndEndsTheTrip) {
  GoInside();
  const Ref<item_5_05B_A_LungHole> hole = Hole();
  const Ref<LightManager> flame = hole->torch->lightManager;
  PutHeadAt(At(hole->GetStandHelper()));
  hole->onTarget();
  RunFrames(2);
  ASSERT_TRUE(hole->IsIn(HoleState::Stucked));
  EXPECT_TRUE(IsInputLocked());
  EXPECT_FALSE(hole->IsItemEnabled());
  EXPECT_EQ(Playing(), "lung_clog_start");
  ASSERT_TRUE(RunUntil([] { return Playing() == "lung_clog_loop"; }, 5));
  EXPECT_TRUE(Lung()->animations->IsPlaying("flame_big2", 5));
  RunSeconds(1.4f);
  EXPECT_TRUE(Lung()->animations->IsPlaying("flame_big2", 5));
  RunSeconds(0.2f);
  EXPECT_TRUE(Lung()->animations->IsPlaying("flame_big3", 5));
  RunSeconds(1.5f);
  EXPECT_TRUE(Lung()->animations->IsPlaying("flame_big4", 5));
  EXPECT_FALSE(Boy()->MoveSystem()->enabled);
  RunSeconds(1.55f);
  EXPECT_EQ(Playing(), "lung_clog_reverse");
  EXPECT_TRUE(Boy()->MoveSystem()->enabled);
  EXPECT_FALSE(hole->torch->IsEnabled());
  ASSERT_TRUE(RunUntil([] { return Lung()->IsIn(LungState::Disabled); }, 3));
  EXPECT_FALSE(RightPipe()->turnOn);
  ASSERT_TRUE(RunUntil([] { return SmallLung()->IsIn(SmallState::Disabled); }, 10));
  EXPECT_TRUE(Blower()->animations->IsPlaying("off"));
  ASSERT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene == GameSceneManager::mainScene; }, 15));
  EXPECT_FALSE(Inside()->torches[2]->torchEnabled);
  EXPECT_TRUE(hole->stucked);
  EXPECT_GT(flame->scale.x, 1.35f);
}

// Back from a checkpoint after the burn-out, both lungs show it at once, and the pipes blow no more.
TEST_F(LungsTest, AfterARestoreThePluggedHoleKeepsTheLungsBurnedOut) {
  GoInside();
  Hole()->stucked = true;
  Hole()->SetStateWithoutSteps(HoleState::Stucked);
  Globals::SaveGame("Burned GlimkinAlwaysSave");
  LoadLevel(kLevel);
  ASSERT_TRUE(
      RunUntil([] { return Lung()->IsIn(LungState::Disabled) && SmallLung()->IsIn(SmallState::Disabled); }, 30));
  EXPECT_EQ(Lung()->animations->lastStartedAnimationName, "burned");
  EXPECT_EQ(SmallLung()->animations->lastStartedAnimationName, "burned");
  RunSeconds(10);
  EXPECT_FALSE(LeftPipe()->turnOn);
  EXPECT_FALSE(RightPipe()->turnOn);
  EXPECT_TRUE(Hole()->IsIn(HoleState::Stucked));
}

// Near the blower while the large lung works, the head is stopped and at its blow's event pushed a few units to the
// left, spinning; the next blow waits for the first to end, and none comes once the lungs are burned or in the tour.
TEST_F(LungsTest, TheBlowerThrowsTheHeadBackOnlyWhileTheLungWorks) {
  GoInside();
  const Ref<item_5_05B_A_ChamberBlower> blower = Blower();
  PutHeadAt(At(blower->standHelper));
  RunFrames(2);
  ASSERT_TRUE(blower->blowInProgress);
  EXPECT_TRUE(blower->animations->IsPlaying("blow"));
  const float before = Head().x;
  ASSERT_TRUE(RunUntil([&] { return !blower->blowInProgress; }, 5));
  EXPECT_LT(Head().x, before - 1.5f);
  EXPECT_GT(Head().x, before - 8);

  Lung()->ChangeState(LungState::Disabled);
  RunFrames(2);
  PutHeadAt(At(blower->standHelper));
  RunSeconds(1);
  EXPECT_FALSE(blower->blowInProgress);

  Lung()->ChangeState(LungState::Enabled);
  Inside()->firstTimeInsideInProgress = true;
  RunFrames(2);
  PutHeadAt(At(blower->standHelper));
  const Vec2 still = Head();
  ASSERT_TRUE(RunUntil([&] { return !blower->blowInProgress; }, 5));
  EXPECT_LT(std::abs(Head().x - still.x), 0.5f);
}

// Within 0.8 of its mouth the head is taken: input locked, pulled in a straight line over the whole of "suck", then
// swallowed, and dead at "red_screen". At 0.8 or more nothing happens.
TEST_F(LungsTest, TheSuckMonsterPullsTheHeadInAndSwallowsIt) {
  GoInside();
  const Ref<npc_5_05B_A_SuckMonster> monster = SuckMonster();
  const Vec2 mouth = At(monster->standHelper);
  PutHeadAt(mouth + Vec2(-0.81f, 0));
  HeadBody()->gravityScale = 0;
  RunFrames(3);
  EXPECT_FALSE(monster->suckInProgress);
  PutHeadAt(mouth + Vec2(-0.79f, 0));
  RunFrames(1);
  ASSERT_TRUE(monster->suckInProgress);
  EXPECT_TRUE(IsInputLocked());
  const float pull = monster->animations->DurationToAnimationEnd(1);
  RunSeconds(pull / 2);
  EXPECT_NEAR(Head().x, mouth.x - 0.4f, 0.1f);
  ASSERT_TRUE(RunUntil([] { return Boy()->gameOverCoroutineInProgress; }, 5));
  EXPECT_TRUE(monster->animations->IsPlaying("kill", 1) || monster->animations->IsPlaying("kill_loop", 1));
}

}  // namespace

namespace {

class InsideMothsTest : public LungsTest {
 protected:
  // Under the swarm, between its two helpers.
  static Vec2 UnderThem() {
    const Ref<npc_5_05B_A_Moths> moths = Moths();
    return Vec2((moths->awareLeftHelper.x + moths->awareRightHelper.x) / 2, moths->awareRightHelper.y);
  }
};

// A head stained with dung passes under them; once clean again, the next frame in their zone wakes them. A head
// exactly over a helper's x is outside it.
TEST_F(InsideMothsTest, ADirtyHeadPassesUnseenAndACleanOneWakesThem) {
  GoInside();
  const Ref<npc_5_05B_A_Moths> moths = Moths();
  const Ref<mono_5_05B_A_GlimkinDirty> dirt = Boy()->object->Get<mono_5_05B_A_GlimkinDirty>();
  HeadBody()->gravityScale = 0;
  PutHeadAt(Vec2(moths->awareLeftHelper.x, UnderThem().y));
  RunFrames(3);
  EXPECT_FALSE(moths->flyToKillGlimkinInProgress);
  dirt->dirtInProgress = true;
  PutHeadAt(UnderThem());
  RunSeconds(1);
  EXPECT_FALSE(moths->flyToKillGlimkinInProgress);
  dirt->dirtInProgress = false;
  RunFrames(1);
  EXPECT_TRUE(moths->flyToKillGlimkinInProgress);
  EXPECT_FALSE(IntestineSmall()->IsItemEnabled());
}

// Four seconds in all within 5 of the swarm kill him, however they are split; the death is the moths'.
TEST_F(InsideMothsTest, FourSecondsNearTheSwarmInAllKillTheHead) {
  GoInside();
  const Ref<npc_5_05B_A_Moths> moths = Moths();
  HeadBody()->gravityScale = 0;
  PutHeadAt(UnderThem());
  RunFrames(1);
  ASSERT_TRUE(moths->flyToKillGlimkinInProgress);
  ASSERT_TRUE(RunUntil([] { return Playing() == "moth_hurt"; }, 2));
  RunSeconds(2);
  // Far off, and kept there: the time near them stays as it is.
  const Vec2 away = Head() + Vec2(40, 0);
  for (int frame = 0; frame < 60; ++frame) {
    PutHeadAt(away + Vec2(frame * 0.2f, 0));
    RunFrames(1);
  }
  EXPECT_FALSE(moths->deathWithMothsInProgress);
  PutHeadAt(Vec2(moths->object->Position()) + Vec2(1, 0));
  ASSERT_TRUE(RunUntil([&] { return moths->deathWithMothsInProgress; }, 2.5f));
  EXPECT_TRUE(Globals::deathsDictionary.Contains("moth_hurt"));
  for (const npc_5_05B_A_Moths::Moth& moth : moths->moths) EXPECT_TRUE(moth.chaoticFly);
}

// While they swarm at him no inner circle writes a checkpoint; and a checkpoint written with the small intestine deaf
// to taps before it was joined gives it back its taps.
TEST_F(InsideMothsTest, NoCheckpointIsWrittenWhileTheySwarmAndARestoreGivesTheIntestineBack) {
  GoInside();
  const std::vector<std::string> before = Saved();
  HeadBody()->gravityScale = 0;
  PutHeadAt(UnderThem());
  RunFrames(1);
  ASSERT_TRUE(Moths()->flyToKillGlimkinInProgress);
  for (const Ref<mono_5_05B_Checkpoint>& circle : World::All<mono_5_05B_Checkpoint>()) {
    PutHeadAt(circle->object->Position());
    RunFrames(2);
  }
  EXPECT_EQ(Saved(), before);

  // As an older checkpoint written during their attack would have it.
  GoInside();
  HeadBody()->gravityScale = 0;
  PutHeadAt(UnderThem());
  RunFrames(2);
  ASSERT_FALSE(IntestineSmall()->IsItemEnabled());
  Globals::SaveGame("Deaf GlimkinAlwaysSave");
  LoadLevel(kLevel);
  ASSERT_TRUE(RunUntil([] { return Inside()->IsCurrent() && !IsInputLocked(); }, 30));
  EXPECT_TRUE(IntestineSmall()->IsItemEnabled());
}

// Killed by the gas they fall to the floor and lie there; on a later visit they sleep where they lie and watch no more.
TEST_F(InsideMothsTest, DeadMothsFallAndSleepWhereTheyLieOnLaterVisits) {
  GoInside();
  const Ref<npc_5_05B_A_Moths> moths = Moths();
  moths->ChangeState(MothState::FallingDead);
  RunSeconds(4);
  const float ground = moths->helpers["GroundHelper"]->Position().y;
  for (const npc_5_05B_A_Moths::Moth& moth : moths->moths) {
    EXPECT_LE(moth.gameObject->Position().y, ground + 0.25f);
    EXPECT_GE(moth.gameObject->Position().y, ground - 0.6f);
  }
  const Vec3 lying = moths->moths.front().gameObject->Position();
  // What the end of every fade-in of the body does.
  moths->onSceneStartAfterFade();
  RunFrames(2);
  EXPECT_EQ(moths->moths.front().gameObject->Position(), lying);
  EXPECT_TRUE(moths->moths.front().animations->IsPlaying("sleep"));
  HeadBody()->gravityScale = 0;
  PutHeadAt(UnderThem());
  RunSeconds(1);
  EXPECT_FALSE(moths->flyToKillGlimkinInProgress);
}

}  // namespace
