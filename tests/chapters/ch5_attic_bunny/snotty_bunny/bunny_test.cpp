#include "chapters/ch5_attic_bunny/snotty_bunny/bunny.h"

#include <cmath>

#include "chapters/ch5_attic_bunny/snotty_bunny/moths.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/snotty_bunny_level.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/vacuum.h"
#include "engine/platform/game_service.h"
#include "engine/render/renderer.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "5_02_SnottyBunny";

class SnottyBunnyTest : public PlayerTest {
 protected:
  static Ref<npc_5_02_SnottyBunny> Bunny() { return MainRoom()->Npc<npc_5_02_SnottyBunny>("SnottyBunny"); }
  static Ref<npc_5_02_Moths> Moths() { return MainRoom()->Npc<npc_5_02_Moths>("Moths"); }
  static Ref<Glimkin> Dog() { return Globals::devirez; }
  static float X(std::string_view helper) { return MainRoom()->Helper(helper)->Position().x; }
  static Vec2 StandPoint() { return Bunny()->helpers["StandHelper"]->Position(); }

  // To the end of the crash-landing, both characters free.
  static void Enter() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return !LevelSerializer::SavedGames()["5_02_snottybunny"].empty(); }, 60));
    ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }));
    home = Bunny()->object->Position().x;
  }
  // Where it sits in its hole.
  static inline float home = 0;
  // His head laid on the floor at that x, as though it had rolled there.
  static void PutHead(float x) {
    Boy()->StopMove();
    Boy()->object->SetPosition(Vec2(x, -5.3f));
    RunFrames(2);
  }
  static void PutDog(Vec2 at) {
    Dog()->StopMove();
    Dog()->object->SetPosition(at);
  }
  // The dog, low in the centre beam, barks at the bunny from where it is.
  static void Bark() {
    PutDog(StandPoint() + Vec2(8.5f, 0.8f));
    TapTheBunny();
  }
  // Keeps the dog this far ahead of the bunny's stand point until the test holds, or the time is up.
  static testing::AssertionResult LeadFor(const std::function<bool()>& done, float ahead, float limit = 20) {
    return RunUntil(
        [&] {
          if (!Dog()->IsDoomed()) PutDog(StandPoint() + Vec2(ahead, 0.8f));
          return done();
        },
        limit);
  }
  static void TapTheBunny() {
    Tap(Rect::Around(World::Get("SnottyBunny/Collider/Body")->Get<PickCollider>()->WorldOutline()).Center());
  }
  static bool InItsHole() {
    const Ref<npc_5_02_SnottyBunny> bunny = Bunny();
    return !bunny->followingDevirez && !bunny->returningFromFollow && bunny->animations->IsPlaying("idle") &&
           std::abs(bunny->object->Position().x - home) < 0.01f;
  }
};

// Its head rolled past the smell line wakes it; at the attack point it is eaten, and the game is the dog's to lose.
TEST_F(SnottyBunnyTest, ItSmellsTheHeadPastTheLineAndEatsItAtItsFeet) {
  Enter();
  PutHead(X("SnottySmellsGlimkin") - 0.5f);
  ASSERT_TRUE(RunUntil([] { return Bunny()->animations->IsPlaying("hole_aware_loop"); }, 5));
  EXPECT_TRUE(Bunny()->snottyPreparedToAttackGK);
  PutHead(X("SnottyAttackGlimkin"));
  ASSERT_TRUE(RunUntil([] { return Bunny()->animations->IsPlaying("hole_attack_gk"); }, 2));
  EXPECT_TRUE(IsInputLocked());
  EXPECT_EQ(Boy()->GetHeadHelper(), Bunny()->helpers["GlimkinHeadHelper"]);
  ASSERT_TRUE(RunUntil([] { return Dog()->gameOverCoroutineInProgress; }, 10));
  EXPECT_FALSE(Boy()->ShownAnimations()->meshRenderer->IsEnabled());
  EXPECT_TRUE(Globals::deathsDictionary.Contains("fear_loop"));
}

// A head that goes back from its smell leaves it ready to come out at a bark, and dreaming of moths again.
TEST_F(SnottyBunnyTest, AHeadThatWentBackLetsABarkBringItOut) {
  Enter();
  PutHead(X("SnottySmellsGlimkin") - 0.5f);
  ASSERT_TRUE(RunUntil([] { return Bunny()->animations->IsPlaying("hole_aware_loop"); }, 5));
  PutHead(X("SnottySmellsGlimkin") + 2);
  ASSERT_TRUE(RunUntil([] { return Bunny()->animations->IsPlaying("idle"); }, 5));
  EXPECT_FALSE(Bunny()->eatGKinProgress);
  EXPECT_FALSE(Bunny()->dontThinkAnymore);
  Bark();
  EXPECT_TRUE(RunUntil([] { return Bunny()->followingDevirez; }, 3));
}

// From afar the dog flies to a spot 9 from the bunny's stand point before it barks; from near it barks where it is.
TEST_F(SnottyBunnyTest, TheDogBarksFromNineAway) {
  Enter();
  PutHead(-2);
  PutDog(StandPoint() + Vec2(12, 2));
  TapTheBunny();
  const Ref<Object> spot = Bunny()->myStandHelper;
  EXPECT_NEAR(Globals::Vector3DistanceXY(spot->Position(), StandPoint()), 9, 0.05f);
  EXPECT_GT(spot->Position().x, StandPoint().x);
  ASSERT_TRUE(RunUntil([] { return Dog()->animations->IsPlaying("bark"); }, 10));
  EXPECT_THAT(Dog()->object->Position(), IsNear(spot->Position(), 0.3f));

  Enter();
  PutHead(-2);
  const Vec2 near = StandPoint() + Vec2(8.5f, 0.8f);
  PutDog(near);
  TapTheBunny();
  EXPECT_TRUE(Dog()->animations->IsPlaying("bark"));
  EXPECT_THAT(Dog()->object->Position(), IsNear(near, 0.01f));
  EXPECT_TRUE(RunUntil([] { return Bunny()->followingDevirez; }, 1));
}

// With a carried thing on the pointer, a tap on the bunny makes him refuse, and the dog stays where it is.
TEST_F(SnottyBunnyTest, WithSomethingInHandHeRefuses) {
  Enter();
  PutHead(-2);
  const Ref<AItem> transistor = MainRoom()->Item("Transistor");
  transistor->AddToInventory();
  CursorManager::SetPinnedItem(transistor->inventoryItemData);
  const Vec2 dog = Dog()->object->Position();
  TapTheBunny();
  EXPECT_TRUE(Boy()->betterNotInProgress);
  RunSeconds(2);
  EXPECT_THAT(Dog()->object->Position(), IsNear(dog, 0.01f));
  EXPECT_FALSE(Bunny()->followingDevirez);
}

// It follows, speeding up to 1.5; ahead of his head by 1.5 with no moths flying to the mound, it goes home.
TEST_F(SnottyBunnyTest, ItFollowsTheBarkingDogAndGoesHomeWhenItGetsAheadOfHim) {
  Enter();
  PutHead(-3);
  Bark();
  ASSERT_TRUE(RunUntil([] { return Bunny()->followingDevirez; }, 3));
  EXPECT_EQ(Bunny()->object->LocalScale().x, -1);
  float fastest = 0;
  float last = Bunny()->object->Position().x;
  ASSERT_TRUE(LeadFor(
      [&] {
        fastest = std::max(fastest, (Bunny()->object->Position().x - last) / Time::kFrame);
        last = Bunny()->object->Position().x;
        return Bunny()->returningFromFollow;
      },
      6));
  EXPECT_NEAR(fastest, 1.5f, 0.05f);
  EXPECT_NEAR(Bunny()->object->Position().x, -3 + 1.5f, 0.1f);
  EXPECT_FALSE(Dog()->IsDoomed());
  ASSERT_TRUE(RunUntil(InItsHole, 10));
  EXPECT_EQ(Bunny()->object->LocalScale().x, 1);
  EXPECT_TRUE(Bunny()->animations->Playing(1).empty());
}

// The dog flying nearer than 5 to its stand point as it follows is caught; one that flies left of its x + 7 while
// it sits in its hole is caught at once. The snot string aims at the dog, and the dog's death is the game's.
TEST_F(SnottyBunnyTest, ItCatchesADogThatComesTooNear) {
  for (const bool lunge : {false, true}) {
    SCOPED_TRACE(lunge ? "lunged at" : "caught up with");
    Enter();
    PutHead(4);
    if (lunge) {
      PutDog(Vec2(home + 6.5f, -3));
    } else {
      Bark();
      ASSERT_TRUE(RunUntil([] { return Bunny()->followingDevirez; }, 3));
      ASSERT_TRUE(LeadFor([] { return Bunny()->animations->IsPlaying("attack_devirez"); }, 4.5f, 5));
    }
    ASSERT_TRUE(RunUntil([] { return Bunny()->aiming; }, 3));
    RunSeconds(0.6f);
    const Ref<Object> bone = mono_5_02_SnotBone::registeredBone;
    const Vec2 string = Vec2(bone->FindChild("snot_string/snot_tip")->Position()) - Vec2(bone->Position());
    const Vec2 toDog = Vec2(Dog()->object->Position()) - Vec2(bone->Position());
    EXPECT_GT(glm::dot(glm::normalize(string), glm::normalize(toDog)), std::cos(0.3f));
    EXPECT_TRUE(IsInputLocked());
    ASSERT_TRUE(RunUntil([] { return Dog()->gameOverCoroutineInProgress; }, 10));
    EXPECT_FALSE(Dog()->animations->meshRenderer->IsEnabled());
    EXPECT_TRUE(Bunny()->followingDevirez);
  }
}

// With his head more than 1.5 to its left, a dog in its reach only makes it start forward and turn home again.
TEST_F(SnottyBunnyTest, WithHisHeadBehindItOnlyStartsForwardAtTheDog) {
  Enter();
  PutHead(-12);
  for (float t = 0; t < 2; t += Time::kFrame) {
    PutDog(Vec2(home + 6.5f, -3));
    RunFrames(1);
    ASSERT_LT(std::abs(Bunny()->object->Position().x - home), 0.01f);
    ASSERT_FALSE(Bunny()->animations->IsPlaying("attack_devirez"));
  }
  EXPECT_FALSE(Dog()->IsDoomed());
  EXPECT_FALSE(Bunny()->followingDevirez);
}

// A checkpoint written while it is out of its hole comes back with it in its hole, and a bark brings it out again.
TEST_F(SnottyBunnyTest, ARestoreMidChaseFindsItHomeAndReadyToFollow) {
  Enter();
  PutHead(4);
  Bark();
  ASSERT_TRUE(RunUntil([] { return Bunny()->followingDevirez; }, 3));
  ASSERT_TRUE(LeadFor([] { return Bunny()->object->Position().x > home + 3; }, 6));
  ComeBackFromACheckpoint(kLevel, 3);
  EXPECT_TRUE(InItsHole());
  EXPECT_TRUE(Bunny()->IsItemEnabled());
  EXPECT_EQ(Bunny()->object->LocalScale().x, 1);
  PutHead(4);
  Bark();
  EXPECT_TRUE(RunUntil([] { return Bunny()->followingDevirez; }, 3));
}

// Led past its barrier while the moths fly into the mound, it sits there eating them, and a restore finds it eating.
TEST_F(SnottyBunnyTest, PastTheBarrierWithTheMothsInTheMoundItEatsThemForGood) {
  Enter();
  PutHead(4.2f);
  Moths()->inSnottyTrap = true;
  Moths()->ForceState(npc_5_02_Moths::State::SnottyTrap);
  Bark();
  ASSERT_TRUE(LeadFor([] { return Bunny()->eatMoths; }, 6));
  EXPECT_GT(Bunny()->object->Position().x, X("SnottyBunnyBarrier"));
  EXPECT_FALSE(Bunny()->followingDevirez);
  EXPECT_EQ(Bunny()->object->LocalScale().x, 1);
  EXPECT_TRUE(Bunny()->object->Child("Collider")->Get<BoxCollider>()->IsEnabled());
  EXPECT_TRUE(MainRoom<scene_5_02_Main>()->snottyEatingObstacle->IsActive());
  ASSERT_TRUE(RunUntil([] { return Bunny()->animations->IsPlaying("eats_moths"); }, 5));
  EXPECT_GT(World::Get("SnottyBunny/EatingLight")->Get<LightManager>()->valueFade, 0.99f);

  const float x = Bunny()->object->Position().x;
  ComeBackFromACheckpoint(kLevel, 4);
  EXPECT_TRUE(Bunny()->eatMoths);
  EXPECT_NEAR(Bunny()->object->Position().x, x, 0.01f);
  EXPECT_GT(World::Get("SnottyBunny/EatingLight")->Get<LightManager>()->valueFade, 0.99f);
  EXPECT_TRUE(RunUntil([] { return Bunny()->animations->IsPlaying("eats_moths"); }, 5));
}

// With his body again he hugs it: it squeezes him, lets him go and melts, the dog flies to its end place, the door can
// be tapped, and the achievement is his.
TEST_F(SnottyBunnyTest, HuggedItMeltsAndTheDoorOpens) {
  Enter();
  PutHead(4.2f);
  Moths()->inSnottyTrap = true;
  Moths()->ForceState(npc_5_02_Moths::State::SnottyTrap);
  Bark();
  ASSERT_TRUE(LeadFor([] { return Bunny()->eatMoths; }, 6));
  // The vacuum's wind blows his head onto his body.
  const Ref<scene_5_02_Main> room = MainRoom<scene_5_02_Main>();
  room->vacuum->pipeSuction = true;
  PutHead(World::Get("VacuumWind")->Position().x);
  const Ref<mono_5_02_VacuumWind> wind = World::Get("VacuumWind")->Get<mono_5_02_VacuumWind>();
  ASSERT_TRUE(RunUntil([&] { return wind->inWind && !IsInputLocked(); }, 10));
  Tap(Place() + Vec2(-2, 0));
  ASSERT_TRUE(RunUntil([] { return Boy()->object->name == "GlimkinWalking_5_02"; }, 10));
  Settle();
  const Ref<Glimkin> body = Boy();
  // He wades out of the mound.
  body->object->SetPosition(Vec2(Bunny()->object->Position()) + Vec2(-4, -0.9f));
  RunFrames(2);

  TapTheBunny();
  ASSERT_TRUE(RunUntil([] { return Bunny()->loveInProgress; }, 10));
  EXPECT_TRUE(IsInputLocked());
  ASSERT_TRUE(RunUntil([] { return Bunny()->animations->IsPlaying("hug_loop"); }, 10));
  EXPECT_TRUE(Bunny()->hugEventReceived);
  ASSERT_TRUE(RunUntil([&] { return !body->animations->meshRenderer->IsEnabled(); }, 2));
  ASSERT_TRUE(RunUntil([] { return Bunny()->animations->IsPlaying("love_loop"); }, 10));
  EXPECT_TRUE(body->animations->meshRenderer->IsEnabled());
  ASSERT_TRUE(RunUntil([] { return std::ranges::count(GameService::Achievements(), "ACHIEVEMENT_3_BUNNY") > 0; }, 10));
  EXPECT_TRUE(MainRoom()->Item("Door")->IsItemEnabled());
  EXPECT_TRUE(room->snottyEndingObstacle->IsActive());
  EXPECT_FALSE(room->snottyEatingObstacle->IsActive());
  EXPECT_FALSE(Bunny()->animations->IsPlaying("eats_moths_take"));
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 10));
  RunSeconds(4.1f);
  EXPECT_THAT(Dog()->object->Position(), IsNear(MainRoom()->Helper("DevirezEndHelper")->Position(), 0.3f));
}

}  // namespace
