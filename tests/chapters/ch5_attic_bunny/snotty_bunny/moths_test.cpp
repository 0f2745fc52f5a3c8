#include "chapters/ch5_attic_bunny/snotty_bunny/moths.h"

#include <gmock/gmock.h>

#include "chapters/ch5_attic_bunny/snotty_bunny/lamp.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/mounds.h"
#include "support/player_test.h"

namespace {

using State = npc_5_02_Moths::State;

constexpr char kLevel[] = "5_02_SnottyBunny";

class MothsTest : public PlayerTest {
 protected:
  static Ref<npc_5_02_Moths> Moths() { return MainRoom()->Npc<npc_5_02_Moths>("Moths"); }
  static Ref<item_5_02_LampSwitch> Switch() { return MainRoom()->Item<item_5_02_LampSwitch>("LampSwitch"); }
  static Ref<item_5_02_Cables> Cables() { return MainRoom()->Item<item_5_02_Cables>("Cables"); }
  static Vec3 HelperAt(std::string_view name) { return MainRoom()->Helper(name)->Position(); }

  static std::vector<std::string> Saved() {
    std::vector<std::string> names;
    for (const SaveEntry& entry : LevelSerializer::SavedGames()["5_02_snottybunny"]) names.push_back(entry.Name);
    return names;
  }
  static bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
  }
  // Past the crash-landing, with both of them his to steer.
  static void Enter() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return !Saved().empty() && !IsInputLocked(); }, 30));
    RunSeconds(0.5f);
  }
  static void LightTheLamp() {
    Cables()->conduct = true;
    Switch()->turnOn = true;
    RunFrames(2);
    ASSERT_TRUE(item_5_02_Lamp::lighting);
  }
  // The dog barks where it is: it is moved near them first.
  static void Bark() {
    Globals::devirez->object->SetPosition(Moths()->object->Position() + Vec3(2, -1, 0));
    Moths()->GetStandHelper();
  }
  // The lamp burning, the dog barks them to it.
  static void WakeThemToTheLamp() {
    LightTheLamp();
    Bark();
    ASSERT_TRUE(RunUntil([] { return Moths()->IsIn(State::LightGlimAttracted); }, 10));
  }
  static void PutHisHeadInTheRightMound() {
    const Ref<AItem> mound = MainRoom()->Item("SnotMoundRight");
    Boy()->object->SetPosition(Vec2(mound->object->Position().x, Boy()->object->Position().y));
  }
  // A moth's walk home ends where it is after a second and a half, near enough.
  static bool AllAsleepAtHome(float near = 0.01f) {
    for (const npc_5_02_Moths::Moth& moth : Moths()->moths) {
      const float off = glm::distance(Vec2(moth.gameObject->LocalPosition()), Vec2(moth.orginalStartPos));
      if (off > near) {
        ADD_FAILURE() << moth.gameObject->name << " is " << off << " from home";
        return false;
      }
      if (moth.animations->Playing() != "sleep" && moth.animations->Playing() != "sleep_twitch" &&
          moth.animations->Playing() != "sleep_twitch2")
        return false;
    }
    return true;
  }
};

// Near enough, the dog turns to them and barks where it hovers; from further off it first flies to the point 4 units
// from them on its way, facing them. With something in hand he refuses, and nobody moves.
TEST_F(MothsTest, TheDogBarksFromFourUnitsAwayAndNotWithSomethingInHand) {
  Enter();
  const Ref<npc_5_02_Moths> moths = Moths();
  const Vec3 home = moths->object->Position();

  const Ref<AItem> transistor = MainRoom()->Item("Transistor");
  transistor->AddToInventory();
  CursorManager::SetPinnedItem(transistor->inventoryItemData);
  const Vec3 dogAt = Globals::devirez->object->Position();
  EXPECT_FALSE(moths->GetStandHelper());
  EXPECT_TRUE(Boy()->betterNotInProgress);
  RunSeconds(1);
  EXPECT_EQ(Globals::devirez->object->Position(), dogAt);
  EXPECT_TRUE(moths->IsItemEnabled());
  EXPECT_TRUE(moths->IsIn(State::Idle));
  CursorManager::SetPinnedItem(nullptr);
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 5));

  Globals::devirez->object->SetPosition(home + Vec3(6, -8, 0));
  const Ref<Object> stand = moths->GetStandHelper();
  ASSERT_TRUE(stand);
  EXPECT_NEAR(glm::distance(Vec2(stand->Position()), Vec2(home)), npc_5_02_Moths::barkingDistance, 1e-3f);
  EXPECT_NEAR(stand->Position().x - home.x, 6 * npc_5_02_Moths::barkingDistance / 10, 1e-3f);
  EXPECT_LT(stand->LocalScale().x, 0);

  Bark();
  EXPECT_TRUE(IsInputLocked());
  RunFrames(2);
  EXPECT_EQ(Globals::devirez->ShownAnimations()->Playing(), "bark");
  EXPECT_FALSE(moths->IsItemEnabled());
  RunSeconds(0.6f);
  EXPECT_TRUE(moths->IsIn(State::LightWindowAttracted));
}

// The window holds them for five seconds without the lamp; then they go home, fall asleep there and may be barked at
// again a little later. A lamp that burns early still waits for their two seconds at the window.
TEST_F(MothsTest, TheyGoHomeWithoutTheLampAndOnToItOnceTheyHaveBeenTwoSecondsAtTheWindow) {
  Enter();
  const Ref<npc_5_02_Moths> moths = Moths();
  Bark();
  RunSeconds(0.55f);
  ASSERT_TRUE(moths->IsIn(State::LightWindowAttracted));
  RunSeconds(4.9f);
  EXPECT_TRUE(moths->IsIn(State::LightWindowAttracted));
  RunSeconds(0.2f);
  EXPECT_TRUE(moths->IsIn(State::Return));
  EXPECT_FALSE(moths->IsItemEnabled());
  ASSERT_TRUE(RunUntil([&] { return moths->IsItemEnabled(); }, 20));
  RunSeconds(2);
  EXPECT_NEAR(glm::distance(Vec2(moths->object->Position()), Vec2(HelperAt("MothStart"))), 0, 0.01f);
  EXPECT_TRUE(AllAsleepAtHome(0.5f));

  LightTheLamp();
  Bark();
  RunSeconds(0.55f);
  ASSERT_TRUE(moths->IsIn(State::LightWindowAttracted));
  RunSeconds(1.8f);
  EXPECT_TRUE(moths->IsIn(State::LightWindowAttracted));
  RunSeconds(0.3f);
  EXPECT_TRUE(moths->IsIn(State::LightGlimAttracted));
}

// At the lamp they wait for the mound to be lit by his head; then they fly into it and are caught, and "TrapMoths" is
// written once, two seconds after the flight began.
TEST_F(MothsTest, TheLitMoundCatchesThemAndTheCheckpointIsWrittenOnce) {
  Enter();
  const Ref<npc_5_02_Moths> moths = Moths();
  WakeThemToTheLamp();
  RunSeconds(3);
  EXPECT_TRUE(moths->IsIn(State::LightGlimAttracted));

  PutHisHeadInTheRightMound();
  RunSeconds(0.7f);
  EXPECT_FALSE(item_5_02_SnotMoundRight::globalLightedByHead);
  ASSERT_TRUE(RunUntil([&] { return moths->IsIn(State::SnottyTrap); }, 3));
  EXPECT_TRUE(moths->inSnottyTrap);
  EXPECT_FALSE(moths->IsItemEnabled());
  RunSeconds(1.9f);
  EXPECT_THAT(Saved(), testing::Not(testing::Contains("TrapMoths")));
  ASSERT_TRUE(RunUntil([] { return contains(Saved(), "TrapMoths"); }, 1));
  EXPECT_TRUE(moths->inTrap);
  ASSERT_TRUE(RunUntil(
      [&] { return std::ranges::none_of(moths->moths, [](const auto& moth) { return moth.chaoticFly; }); }, 60));
  RunSeconds(3);
  EXPECT_EQ(std::ranges::count(Saved(), "TrapMoths"), 1);
  for (const npc_5_02_Moths::Moth& moth : moths->moths) {
    const std::string_view playing = moth.animations->Playing();
    EXPECT_TRUE(playing == "trapped" || playing == "shriek2") << playing;
  }
}

// A checkpoint written while they fly (here to the window, the lamp dark) used to bring them back in that state,
// switched off and without the timer that moves them on: they hung there for good and the dog could not bark at them
// again. They come back asleep at home, to be woken anew.
TEST_F(MothsTest, ACheckpointWrittenWhileTheyFlyBringsThemBackAsleepAtHome) {
  Enter();
  Bark();
  RunSeconds(1.5f);
  ASSERT_TRUE(Moths()->IsIn(State::LightWindowAttracted));

  ComeBackFromACheckpoint(kLevel, 3);
  const Ref<npc_5_02_Moths> moths = Moths();
  EXPECT_TRUE(moths->IsIn(State::Idle));
  EXPECT_TRUE(moths->IsItemEnabled());
  EXPECT_FALSE(moths->inSnottyTrap);
  EXPECT_NEAR(glm::distance(Vec2(moths->object->Position()), Vec2(HelperAt("MothStart"))), 0, 0.01f);
  EXPECT_TRUE(AllAsleepAtHome());
  RunSeconds(6);
  EXPECT_TRUE(moths->IsIn(State::Idle));

  Bark();
  RunSeconds(0.6f);
  EXPECT_TRUE(moths->IsIn(State::LightWindowAttracted));
}

// Caught, they stay caught in the mound.
TEST_F(MothsTest, CaughtMothsComeBackCaught) {
  Enter();
  WakeThemToTheLamp();
  PutHisHeadInTheRightMound();
  ASSERT_TRUE(RunUntil([] { return contains(Saved(), "TrapMoths"); }, 10));

  LoadLevel(kLevel);
  RunSeconds(3);
  const Ref<npc_5_02_Moths> restored = Moths();
  EXPECT_TRUE(restored->inTrap);
  EXPECT_TRUE(restored->IsIn(State::SnottyTrap));
  EXPECT_FALSE(restored->IsItemEnabled());
  // Where they stuck in the snot, not in the air where the swarm was when the first of them hit it.
  const Vec3 trap = HelperAt("MothSnottyTrap");
  for (const npc_5_02_Moths::Moth& moth : restored->moths) {
    const std::string_view playing = moth.animations->Playing();
    EXPECT_TRUE(playing == "trapped" || playing == "shriek2") << playing;
    EXPECT_LT(glm::distance(Vec2(moth.gameObject->Position()), Vec2(trap)), 2) << moth.gameObject->name;
  }
  RunSeconds(3);
  EXPECT_EQ(std::ranges::count(Saved(), "TrapMoths"), 1);
}

// Every return from a close-up used to send each moth to sleep where it flew and make that its home. The homes and the
// sleep are the first fade-in's alone.
TEST_F(MothsTest, AReturnFromACloseUpNeitherSendsFlyingMothsToSleepNorMovesTheirHomes) {
  Enter();
  const Ref<npc_5_02_Moths> moths = Moths();
  std::vector<Vec3> homes;
  for (const npc_5_02_Moths::Moth& moth : moths->moths) homes.push_back(moth.orginalStartPos);
  WakeThemToTheLamp();

  EnterSubroom("Subroom_Medkit");
  ASSERT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene != GameSceneManager::mainScene; }, 5));
  RunSeconds(2);
  ReturnToMainRoom();
  ASSERT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene == GameSceneManager::mainScene; }, 5));
  RunSeconds(2);

  for (std::size_t i = 0; i < moths->moths.size(); ++i) {
    EXPECT_EQ(moths->moths[i].animations->Playing(), "fly") << i;
    EXPECT_EQ(moths->moths[i].orginalStartPos, homes[i]) << i;
  }
}

// The lamp burns only with the cables tied and the switch on, whichever comes first; then the switch is left alone
// for good, both obstacles of the bulb come on and the knot crackles.
TEST_F(MothsTest, TheLampBurnsOnceTheCablesAreTiedAndTheSwitchIsOnInEitherOrder) {
  Enter();
  const Ref<item_5_02_LampSwitch> lampSwitch = Switch();
  const Ref<item_5_02_Cables> cables = Cables();
  const Ref<AItem> lamp = MainRoom()->Item("Lamp");

  lampSwitch->SwitchOnEvent();
  RunSeconds(1);
  EXPECT_FALSE(item_5_02_Lamp::lighting);
  EXPECT_TRUE(lampSwitch->IsItemEnabled());
  EXPECT_THAT(cables->electroAnimations->Playing(), testing::Not(testing::StartsWith("short_circuit")));
  EXPECT_FALSE(World::Find("LampObstacle1"));

  cables->CableTieEvent();
  RunFrames(2);
  EXPECT_FALSE(cables->IsItemEnabled());
  EXPECT_FALSE(item_5_02_Lamp::lighting);
  RunSeconds(1.7f);
  EXPECT_TRUE(cables->conduct);
  EXPECT_TRUE(item_5_02_Lamp::lighting);
  EXPECT_FALSE(lampSwitch->IsItemEnabled());
  EXPECT_TRUE(World::Find("LampObstacle1"));
  EXPECT_TRUE(World::Find("LampObstacle2"));
  bool sparked = false;
  for (int frame = 0; frame < 120 && !sparked; ++frame, RunFrames(1))
    sparked = cables->electroAnimations->Playing().starts_with("short_circuit");
  EXPECT_TRUE(sparked);

  // The other order: tied first, then the dog's "switch_on".
  ComeBackFromACheckpoint(kLevel, 3);
  Switch()->SwitchOffEvent();
  RunFrames(2);
  EXPECT_FALSE(item_5_02_Lamp::lighting);
  Switch()->SwitchOnEvent();
  RunFrames(2);
  EXPECT_TRUE(item_5_02_Lamp::lighting);
  EXPECT_FALSE(Switch()->IsItemEnabled());
  (void)lamp;
}

// Moths at the bulb knock it every half second, and it swings out once they leave it; the first moth there makes the
// lamp's hint forgotten, once. The burning bulb flickers from its first frame on.
TEST_F(MothsTest, MothsAtTheBulbShakeItAndItFlickersWhileItBurns) {
  Enter();
  const Ref<item_5_02_Lamp> lamp = MainRoom()->Item<item_5_02_Lamp>("Lamp");
  const Ref<Object> moth = Moths()->moths.front().gameObject;
  const Vec3 home = moth->Position();
  LightTheLamp();
  EXPECT_GT(lamp->flashTime, 1);
  EXPECT_TRUE(lamp->lampHintForgetten == false);

  std::vector<std::string> seen;
  const auto note = [&] {
    const std::string playing(lamp->animations->Playing());
    if (!playing.empty() && (seen.empty() || seen.back() != playing)) seen.push_back(playing);
  };
  moth->SetPosition(lamp->glimHelper->Position());
  for (int frame = 0; frame < 300; ++frame, RunFrames(1)) note();
  EXPECT_TRUE(lamp->lampHintForgetten);
  EXPECT_THAT(seen, testing::Contains(testing::AnyOf("hit", "hit2")));
  moth->SetPosition(home);
  RunFrames(1);
  EXPECT_EQ(lamp->animations->Playing(), "last_hit");
  moth->SetPosition(lamp->glimHelper->Position());
  RunSeconds(1);
  EXPECT_TRUE(lamp->lampHintForgetten);
}

// The dog works the switch with its "switch_on" and "switch_off", and a checkpoint shows it as it was left.
TEST_F(MothsTest, TheDogFlipsTheSwitchAndACheckpointShowsItAsItWasLeft) {
  Enter();
  const Ref<AnimationsFramework> dog = Globals::devirez->ShownAnimations();
  Switch()->onTarget();
  EXPECT_EQ(dog->Playing(), "switch_on");
  ASSERT_TRUE(RunUntil([] { return Switch()->turnOn; }, 3));
  EXPECT_EQ(Switch()->animations->Playing(), "turn_on");
  ASSERT_TRUE(RunUntil([&] { return dog->Playing() == "fly_happy"; }, 3));

  Switch()->onTarget();
  EXPECT_EQ(dog->Playing(), "switch_off");
  ASSERT_TRUE(RunUntil([] { return !Switch()->turnOn; }, 3));

  ComeBackFromACheckpoint(kLevel, 3);
  EXPECT_FALSE(Switch()->turnOn);
  EXPECT_EQ(Switch()->animations->lastStartedAnimationName, "turn_off");
}

}  // namespace
