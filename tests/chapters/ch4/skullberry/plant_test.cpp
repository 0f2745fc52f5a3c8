#include "chapters/ch4/skullberry/barrel.h"
#include "chapters/ch4/skullberry/barrel_closeup.h"
#include "chapters/ch4/skullberry/moth_dog.h"
#include "chapters/ch4/skullberry/skullberry_plant.h"
#include "chapters/ch4/skullberry/spider.h"
#include "chapters/ch4/skullberry/vomit.h"
#include "support/player_test.h"

namespace {

using Plant = npc_4_04B_Skullberry::State;
using Ball = item_4_04B_Vomit::State;
using Dog = npc_4_04B_Devirez::State;

float EyeLight() { return World::Get("Skullberry/Eye1Light")->Get<LightManager>()->valueFade; }

class SkullberryTest : public PlayerTest {
 protected:
  static constexpr char kLevel[] = "4_04B_Skullberry";

  static Ref<npc_4_04B_Skullberry> Skullberry() { return MainRoom()->Npc<npc_4_04B_Skullberry>("Skullberry"); }
  static Ref<item_4_04B_Vomit> Vomit() { return MainRoom()->Item<item_4_04B_Vomit>("Vomit"); }
  static Ref<npc_4_04B_Devirez> MothDog() { return MainRoom()->Npc<npc_4_04B_Devirez>("Devirez"); }

  // To the end of the opening, when the head lies in its pot.
  static void Enter() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return !LevelSerializer::SavedGames()["4_04b_skullberry"].empty(); }, 60));
    Settle();
  }
  // Puts him where the skullberry sees him, as though he had walked there. The spider of the soil is sent away, so
  // that it leaves alone a head set down in its reach.
  static void StandBefore(float distance) {
    if (const Ref<Object> spider = World::Find("Spider")) spider->SetActive(false);
    Boy()->object->SetPosition(Skullberry()->object->Position() + Vec3(distance, 0, 0));
  }
  // As though his head had dropped onto the spider: he is in its body, on the soil.
  static void InTheSpidersBody() {
    const Ref<npc_4_04B_Spider> spider = MainRoom()->Npc<npc_4_04B_Spider>("Spider");
    spider->ChangeGlimkinToSpider();
    spider->object->SetActive(false);
    RunFrames(2);
  }
  // A ball sent at a point of the room, as the skullberry's attack sends it.
  static void SpitAt(Vec2 target) {
    const Ref<item_4_04B_Vomit> vomit = Vomit();
    const Vec2 mouth = vomit->helpers["TransformHelper"]->Position();
    vomit->dir = Vec3(glm::normalize(target - mouth), 0);
    vomit->ChangeState(Ball::FlyToTarget);
    RunFrames(1);
    ASSERT_TRUE(vomit->IsIn(Ball::FlyToTarget));
  }
  // How long it takes to begin its next attack.
  static float UntilItWindsUp() {
    float waited = 0;
    while (!Skullberry()->IsIn(Plant::Attack) && waited < 20) {
      RunFrames(1);
      waited += Time::kFrame;
    }
    return waited;
  }
  // Woken with him near it, and the game continued from there.
  static void ContinuedOnceAwake() {
    Enter();
    InTheSpidersBody();
    StandBefore(5);
    ASSERT_TRUE(RunUntil([] { return Skullberry()->isActive; }, 20));
    ComeBackFromACheckpoint(kLevel, 0);
    ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 10));
  }
  static void UntilAwake() {
    StandBefore(6);
    ASSERT_TRUE(RunUntil([] { return Skullberry()->isActive; }, 20));
  }
};

TEST_F(SkullberryTest, ItSleepsUntilHeComesNearThenWakesAndRetchesAtHim) {
  Enter();
  InTheSpidersBody();
  StandBefore(12);
  RunSeconds(2);
  EXPECT_TRUE(Skullberry()->IsIn(Plant::Sleep));
  StandBefore(6);
  ASSERT_TRUE(RunUntil([] { return Skullberry()->IsIn(Plant::Awake); }, 2));
  ASSERT_TRUE(RunUntil([] { return Skullberry()->isActive; }, 20));
  EXPECT_FALSE(IsInputLocked());
  ASSERT_TRUE(RunUntil([] { return Vomit()->IsIn(Ball::FlyToTarget); }, 12));
  // Straight at his head: he drops to the soil and dies there.
  ASSERT_TRUE(RunUntil([] { return Vomit()->isKillingGlimkin; }, 3));
  ASSERT_TRUE(RunUntil([] { return Boy()->dead; }, 10));
  EXPECT_TRUE(MothDog()->IsIn(Dog::Fear));
  EXPECT_EQ(Boy()->ShownAnimations()->Playing(), "death_loop");
  EXPECT_NEAR(Boy()->object->Position().y, -13.4f, 0.1f);
  EXPECT_TRUE(Boy()->gameOverCoroutineInProgress);
}

// Woken, it gives him the time to get away before its first ball that it gives him at the edge of its reach, however
// near he is, and so again when the game is continued near it. It used to wind up at once when he had come down from
// the panes close to it, and a first player died of the ball while still finding out what had woken.
TEST_F(SkullberryTest, ItsFirstBallAfterTheWakeUpLeavesHimTimeToGetAway) {
  Enter();
  InTheSpidersBody();
  StandBefore(5);
  ASSERT_TRUE(RunUntil([] { return Skullberry()->isActive; }, 20));
  EXPECT_GT(UntilItWindsUp(), 5.5f);
  EXPECT_LT(Distance(Boy()->object, Skullberry()->object), 8.5f);
}

TEST_F(SkullberryTest, ItsFirstBallAfterAContinueLeavesHimTimeToGetAway) {
  ContinuedOnceAwake();
  StandBefore(5);
  EXPECT_GT(UntilItWindsUp(), 5.5f);
}

// Continued on the soil far from it, with the plant off his screen, he gets no ball that he could not see coming: its
// first pause begins once it shows. It used to spit from off the screen some seconds after the continue, and the ball
// was upon him before he could see it.
TEST_F(SkullberryTest, AfterAContinueOnTheSoilOffTheScreenItsFirstBallWaitsUntilItShows) {
  ContinuedOnceAwake();
  StandBefore(19);
  RunSeconds(1);
  ASSERT_FALSE(Camera::Main()->View().Contains(Vec2(Vomit()->helpers["TransformHelper"]->Position())));
  EXPECT_GE(UntilItWindsUp(), 20);
  StandBefore(7);
  EXPECT_GT(UntilItWindsUp(), 5.5f);
}

// What a ball meets first takes it, each in its own way.
TEST_F(SkullberryTest, EachTargetTakesTheBallInItsOwnWay) {
  struct Case {
    const char* shape;
    std::function<bool()> took;
  };
  const auto barrel = [] { return MainRoom()->Item<item_4_04B_Barrel>("Barrel"); };
  const Case cases[] = {
      {"Net/Collider", [] { return MainRoom()->Item<item_4_04B_Net>("Net")->hitted; }},
      {"HangingPot/VomitCollider", [] { return MainRoom()->Item("HangingPot")->animations->IsPlaying("vomit_hit"); }},
      {"Obstacle/VomitCollider", [] { return MainRoom()->Item("Obstacle")->animations->IsPlaying("hit"); }},
      // Turned straight down, the ball opens the cocoon below.
      {"Bathtub/VomitCollider",
       [] {
         return MainRoom()
             ->Item<item_4_04B_WateringCan>("WateringCan")
             ->IsIn(item_4_04B_WateringCan::State::CocoonVomited);
       }},
      {"Barrel/ColliderNet", [=] { return barrel()->IsIn(item_4_04B_Barrel::State::Fall1); }},
      {"Barrel/ColliderTrampoline", [=] { return barrel()->trampolineDamaged; }},
      {"Devirez/VomitCollider", [] { return MothDog()->IsIn(Dog::Dead); }},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.shape);
    Enter();
    InTheSpidersBody();
    SpitAt(Rect::Around(World::Get(one.shape)->Get<Collider2D>()->WorldOutline()).Center());
    EXPECT_TRUE(RunUntil(one.took, 5));
    EXPECT_TRUE(RunUntil([] { return Vomit()->IsIn(Ball::Hidden); }, 5));
  }
}

// Bent to take the faucet's tap, he lets a ball fly past his head.
TEST_F(SkullberryTest, ABallFliesPastHimWhileHeTakesTheTap) {
  Enter();
  InTheSpidersBody();
  Boy()->ShownAnimations()->Loop("tap_take");
  SpitAt(Boy()->GetHeadHelper()->Position());
  ASSERT_TRUE(RunUntil([] { return Vomit()->IsIn(Ball::Hidden); }, 5));
  EXPECT_FALSE(Vomit()->isKillingGlimkin);
  EXPECT_FALSE(Boy()->IsDoomed());
}

// The web once torn stops no ball, and a restore finds it torn.
TEST_F(SkullberryTest, ATornWebLetsTheNextBallThroughAndStaysTorn) {
  Enter();
  InTheSpidersBody();
  const Ref<item_4_04B_Net> net = MainRoom()->Item<item_4_04B_Net>("Net");
  const Vec2 web = Rect::Around(World::Get("Net/Collider")->Get<Collider2D>()->WorldOutline()).Center();
  SpitAt(web);
  ASSERT_TRUE(RunUntil([&] { return !net->IsItemEnabled(); }, 5));
  ASSERT_TRUE(RunUntil([] { return Vomit()->IsIn(Ball::Hidden); }, 5));
  SpitAt(web);
  RunSeconds(2.5f);
  EXPECT_GT(Vomit()->object->Position().y, web.y + 1);
  ComeBackFromACheckpoint(kLevel, 1);
  EXPECT_TRUE(MainRoom()->Item<item_4_04B_Net>("Net")->hitted);
  EXPECT_FALSE(MainRoom()->Item("Net")->IsItemEnabled());
}

// The moth-dog under a ball dies slowly, and with it the game.
TEST_F(SkullberryTest, AMothDogHitByABallDiesAndTheGameIsOver) {
  Enter();
  InTheSpidersBody();
  SpitAt(World::Get("Devirez")->Position());
  ASSERT_TRUE(RunUntil([] { return MothDog()->IsIn(Dog::Dead); }, 5));
  ASSERT_TRUE(RunUntil([] { return Boy()->gameOverCoroutineInProgress; }, 30));
  EXPECT_EQ(MothDog()->animations->Playing(), "tangled_death_loop");
}

// It holds its ball while he talks to the moth-dog, and shoots none while he looks into the barrel: the attack then
// waits, and comes once he is back.
TEST_F(SkullberryTest, ItHoldsItsBallDuringATalkAndWhileHeIsInTheCloseUp) {
  Enter();
  InTheSpidersBody();
  UntilAwake();
  StandBefore(12);
  EnterSubroom("Subroom_A_Barrel");
  RunSeconds(20);
  EXPECT_TRUE(Vomit()->IsIn(Ball::Hidden));
  EXPECT_TRUE(Skullberry()->IsIn(Plant::Idle));
  EXPECT_FALSE(Boy()->IsDoomed());

  ReturnToMainRoom();
  MothDog()->speakWithDevirezInProgress = true;
  ASSERT_TRUE(RunUntil([] { return Skullberry()->animations->IsPlaying("prepare_loop"); }, 20));
  RunSeconds(4);
  EXPECT_TRUE(Vomit()->IsIn(Ball::Hidden));
  MothDog()->speakWithDevirezInProgress = false;
  EXPECT_TRUE(RunUntil([] { return Vomit()->IsIn(Ball::FlyToTarget); }, 2));
}

// Watered, it turns its head back and shrivels, its eyes go out, and the moth-dog breaks free and flies off along its
// path; the level is left on the way, and the flight goes on.
TEST_F(SkullberryTest, ItsDeathFreesTheMothDogWhoseFlightLeavesTheLevel) {
  Enter();
  InTheSpidersBody();
  UntilAwake();
  GameSceneManager::exitLevel.clear();
  Skullberry()->ChangeState(Plant::Dead);
  ASSERT_TRUE(RunUntil([] { return Skullberry()->animations->IsPlaying("death_start"); }, 5));
  ASSERT_TRUE(RunUntil([] { return MothDog()->IsIn(Dog::Free); }, 10));
  EXPECT_LT(EyeLight(), 0.1f);
  ASSERT_TRUE(RunUntil([] { return MothDog()->animations->IsPlaying("fly_happy"); }, 5));
  const Vec2 from = MothDog()->object->Position();
  ASSERT_TRUE(RunUntil([] { return !GameSceneManager::exitLevel.empty(); }, 5));
  EXPECT_EQ(GameSceneManager::exitLevel, "5_00C_AtticIntro");
  // Left at 70 % of its 4.5 s, well along its way.
  EXPECT_GT(glm::distance(Vec2(MothDog()->object->Position()), from), 5);
}

// A checkpoint of a woken skullberry brings back one that waits for its next attack with its eyes lit, and attacks
// again; the watch it kept while it slept does not wake it a second time, which would hold it awake for ever.
TEST_F(SkullberryTest, AWokenSkullberryComesBackAimingWithItsEyesLitAndAttacksAgain) {
  Enter();
  UntilAwake();
  ComeBackFromACheckpoint(kLevel, 1);
  StandBefore(6);
  EXPECT_TRUE(Skullberry()->isActive);
  EXPECT_TRUE(Skullberry()->IsIn(Plant::Idle, Plant::Attack));
  EXPECT_GT(EyeLight(), 0.9f);
  bool wokeAgain = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        wokeAgain = wokeAgain || Skullberry()->IsIn(Plant::Awake);
        return Vomit()->IsIn(Ball::FlyToTarget);
      },
      10));
  EXPECT_FALSE(wokeAgain);
}

// One that was still asleep sleeps on, its eyes dark.
TEST_F(SkullberryTest, ASleepingSkullberryComesBackAsleep) {
  Enter();
  StandBefore(12);
  ComeBackFromACheckpoint(kLevel, 1);
  EXPECT_TRUE(Skullberry()->IsIn(Plant::Sleep));
  EXPECT_LT(EyeLight(), 0.1f);
  EXPECT_EQ(Skullberry()->animations->Playing(), "sleep");
}

// The ball keeps nothing: a checkpoint taken in its flight brings it back hidden, and the next shot flies from the
// mouth and on, rather than hanging there with no way to go.
TEST_F(SkullberryTest, ACheckpointInTheFlightOfABallBringsItBackHiddenAndTheNextOneFlies) {
  Enter();
  UntilAwake();
  StandBefore(6);
  ASSERT_TRUE(RunUntil([] { return Vomit()->IsIn(Ball::FlyToTarget); }, 12));
  RunFrames(3);
  StandBefore(12);
  ComeBackFromACheckpoint(kLevel, 1);
  EXPECT_TRUE(Vomit()->IsIn(Ball::Hidden));
  EXPECT_FALSE(Vomit()->IsItemVisible());
  StandBefore(6);
  ASSERT_TRUE(RunUntil([] { return Vomit()->IsIn(Ball::FlyToTarget); }, 12));
  const Vec3 leaving = Vomit()->object->Position();
  RunFrames(6);
  EXPECT_GT(glm::distance(Vec2(Vomit()->object->Position()), Vec2(leaving)), 0.5f);
}

// A checkpoint taken while the moth-dog cowers or dies, as it may since input is free meanwhile, brings it back
// alive and hanging still: it would end in a game over after every restore.
TEST_F(SkullberryTest, AMothDogStoredInFearOrDeathComesBackAlive) {
  for (const Dog stored : {Dog::Fear, Dog::Dead}) {
    Enter();
    MothDog()->ChangeState(stored);
    RunFrames(3);
    ASSERT_TRUE(MothDog()->IsIn(stored));
    ComeBackFromACheckpoint(kLevel, 12);
    EXPECT_TRUE(MothDog()->IsIn(Dog::Live));
    EXPECT_EQ(MothDog()->animations->Playing(), "tangled_idle");
    EXPECT_FALSE(Boy()->IsDoomed());
  }
}

}  // namespace
