#include "chapters/ch3_sewers/anemone.h"
#include "chapters/ch3_sewers/larva.h"
#include "chapters/ch3_sewers/sewers_labyrinth/dead_fish.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "3_01_SewersLabyrinth";

class LarvaeOfTheSewerTest : public PlayerTest {
 protected:
  // Past the opening, with him alive and the input his.
  static void Wake() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return !Boy()->dead && !IsInputLocked(); }, 60));
  }
  static Ref<item_3_01_Larva> Larva(std::string_view name) { return World::Get(name)->Get<item_3_01_Larva>(); }
  static std::vector<Ref<item_3_01_Larva>> Sleepers() { return World::Get("Group0")->GetAllBelow<item_3_01_Larva>(); }
  static void PutHimAt(Vec2 at) {
    Boy()->object->SetPosition(at);
    RunSeconds(1);
  }
  // He crawls into the dead fish, and swims on from its place.
  static void BecomeTheFish() {
    const Ref<item_3_01_DeadFish> fish = MainRoom()->Item("DeadFish").As<item_3_01_DeadFish>();
    fish->ChangeMovingSystem(fish->object->Position());
    ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 10));
  }
};

// He rolls under the anemone until the larva beyond it sees him, and hides in the clam: the larva comes on to where it
// saw him, into the anemone's reach, and is eaten.
TEST_F(LarvaeOfTheSewerTest, TheLarvaPastTheClamFollowsHimIntoTheAnemone) {
  Wake();
  const Ref<item_3_01_Larva> larva = Larva("ByTheAnemone");
  PutHimAt(World::Get("Clam/Helpers/StandHelper")->Position());
  EXPECT_FALSE(larva->followInProgress) << "it does not see him at the clam";
  const int eaten = Globals::larvaeKilledCounter;

  Tap({57, -3});
  ASSERT_TRUE(RunUntil([&] { return larva->followInProgress; }, 6));
  TapOn("Clam");
  ASSERT_TRUE(RunUntil([&] { return larva->dead; }, 20));
  EXPECT_FALSE(Boy()->dead);
  EXPECT_TRUE(RunUntil([&] { return Globals::larvaeKilledCounter == eaten + 1; }, 20));
  EXPECT_FALSE(larva->IsItemVisible());
}

// The sleepers of the gallery wake one by one as he comes down the shaft. On the last stretch every larva that is
// awake comes after him, and the hole, which their map leaves out, keeps them off him.
TEST_F(LarvaeOfTheSewerTest, TheSleepersWakeAndChaseHimToTheHole) {
  Wake();
  BecomeTheFish();
  for (const Ref<item_3_01_Larva>& sleeper : Sleepers()) EXPECT_FALSE(sleeper->enabledLarva2);
  PutHimAt(World::Get("AwakeScenario")->Position());
  for (const Ref<item_3_01_Larva>& sleeper : Sleepers()) {
    EXPECT_TRUE(sleeper->enabledLarva2);
    EXPECT_TRUE(sleeper->object->Child("Mesh")->IsActive());
  }
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 5));
  PutHimAt(World::Get("DownTheShaft")->Position());
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 5));

  PutHimAt(World::Get("ChaseScenario")->Position());
  for (const Ref<item_3_01_Larva>& sleeper : Sleepers()) EXPECT_TRUE(sleeper->followInProgress);
  Tap({98, -27});
  RunSeconds(25);
  EXPECT_FALSE(Boy()->dead);
  EXPECT_GT(Boy()->object->Position().x, 96);
  int waiting = 0;
  for (const Ref<item_3_01_Larva>& larva : item_3_01_Larva::larvae) {
    EXPECT_GT(Distance(larva->object, Boy()->object), 1.4f) << larva->object->name;
    if (larva->object->Position().x > 90) ++waiting;
  }
  EXPECT_GE(waiting, 3) << "they wait at the mouth of the hole";
}

// A checkpoint taken once they are awake brings them back awake, though the load puts them to sleep first; one
// taken before leaves them asleep.
TEST_F(LarvaeOfTheSewerTest, ARestoreKeepsTheSleepersAsTheyWere) {
  Wake();
  ComeBackFromACheckpoint(kLevel, 3);
  for (const Ref<item_3_01_Larva>& sleeper : Sleepers()) EXPECT_FALSE(sleeper->enabledLarva2);
  BecomeTheFish();
  PutHimAt(World::Get("AwakeScenario")->Position());
  ComeBackFromACheckpoint(kLevel, 3);
  for (const Ref<item_3_01_Larva>& sleeper : Sleepers()) {
    EXPECT_TRUE(sleeper->enabledLarva2);
    EXPECT_TRUE(sleeper->object->Child("Mesh")->IsActive());
  }
}

// In the final chase a larva stings him whatever he is doing, even dreaming of a hint: his death follows all the same.
TEST_F(LarvaeOfTheSewerTest, StungInTheMiddleOfADreamHeStillDies) {
  Wake();
  BecomeTheFish();
  PutHimAt(World::Get("AwakeScenario")->Position());
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 5));
  PutHimAt(World::Get("DownTheShaft")->Position());
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 5));
  PutHimAt(World::Get("ChaseScenario")->Position());
  Boy()->object->SetPosition(Vec2(World::Get("Sleeper1")->Position()) + Vec2(5, 0));
  Hints()->StartDream();
  ASSERT_TRUE(RunUntil([] { return Boy()->dead; }, 20));
  EXPECT_TRUE(RunUntil([] { return Boy()->gameOverCoroutineInProgress; }, 10));
  EXPECT_EQ(Globals::deathsDictionary.Find("death_larva") != nullptr, true);
}

}  // namespace
