#include "chapters/ch3_sewers/earthworm/barrels.h"
#include "chapters/ch3_sewers/earthworm/blobfish_mine.h"
#include "chapters/ch3_sewers/earthworm/earthworm_boss.h"
#include "chapters/ch3_sewers/earthworm/earthworm_level.h"
#include "chapters/ch3_sewers/earthworm/eelpout.h"
#include "chapters/ch3_sewers/larva.h"
#include "core/input/input_lock.h"
#include "core/input/user_interface_manager.h"
#include "engine/navigation/steering_agent.h"
#include "engine/world/levels.h"
#include "support/player_test.h"

namespace {

class CisternTest : public PlayerTest {
 protected:
  static constexpr char kLevel[] = "3_04B_Earthworm";

  static std::vector<std::string> Checkpoints() {
    std::vector<std::string> names;
    for (const SaveEntry& entry : LevelSerializer::SavedGames()["3_04b_earthworm"]) names.push_back(entry.Name);
    return names;
  }
  static Ref<npc_3_04B_Earthworm> Worm() { return MainRoom()->Npc<npc_3_04B_Earthworm>("Earthworm"); }

  // Up to the moment the earthworm has come up and not yet sent out its first larvae.
  static void UntilItHasComeUp() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return Worm()->started; }, 60));
    ASSERT_FALSE(Worm()->afterFirstAttack);
  }
};

// A checkpoint written before the first larvae comes back with them sent out, and marks them sent, so that a second
// checkpoint does not send them all over again.
TEST_F(CisternTest, ARestoreSendsTheFirstLarvaeOnlyOnce) {
  UntilItHasComeUp();
  ComeBackFromACheckpoint(kLevel, 3);
  EXPECT_TRUE(Worm()->afterFirstAttack);
}

// Drunk, its eye gaping and the barrels spent: the spell is not kept, so a restore finds it sober with the barrels
// hanging there to be struck again, or the mine could never be got into its eye.
TEST_F(CisternTest, ARestoreInTheDrunkSpellSobersItAndHangsTheBarrelsAgain) {
  UntilItHasComeUp();
  ASSERT_TRUE(RunUntil([] { return Worm()->afterFirstAttack; }, 60));
  Worm()->eyeHoleHuge = true;
  MainRoom()->Item("Barrels")->Disable();
  ComeBackFromACheckpoint(kLevel, 2);
  EXPECT_FALSE(Worm()->eyeHoleHuge);
  EXPECT_EQ(Worm()->animations->Playing(), "idle");
  EXPECT_TRUE(MainRoom()->Item("Barrels")->IsItemEnabled());
  EXPECT_EQ(MainRoom()->Item("Barrels")->animations->Playing(), "idle");
}

// A checkpoint that falls while a cloud throws him back, his agent off for that moment, comes back with a fish that
// swims.
TEST_F(CisternTest, ACheckpointInAPushComesBackWithAFishThatSwims) {
  UntilItHasComeUp();
  const Ref<mono_3_04B_EarthwormObstacle> wall = MainRoom<scene_3_04B_Main>()->earthwormObstacle;
  wall->Run(wall->PushGlimkinSequenceCoroutine());
  RunFrames(3);
  ASSERT_FALSE(Boy()->agent->IsEnabled());
  ComeBackFromACheckpoint(kLevel, 1);
  EXPECT_TRUE(Boy()->agent->IsEnabled());
}

// The eelpout watches only the larvae that are about: one that died and went back into the eye, though it is still in
// the list it watches and lies in its corner, starts no shock; a live one there does.
TEST_F(CisternTest, TheEelpoutShocksForLiveLarvaeOnly) {
  UntilItHasComeUp();
  const Ref<npc_3_04B_Eelpout> eelpout = MainRoom()->Npc<npc_3_04B_Eelpout>("Eelpout");
  eelpout->EelpoutComes(true);
  ASSERT_FALSE(npc_3_04B_Earthworm::larvaePool.empty());
  const Ref<item_3_01_Larva> larva = npc_3_04B_Earthworm::larvaePool.back();
  ASSERT_TRUE(larva->dead);
  const Vec3 corner = World::Get("Eelpout/Helpers/ElectroRange")->Position();
  larva->SetStartPosition(Vec3(Vec2(corner), larva->object->Position().z), true);
  EelpoutWatch::larvaeChasing.push_back(larva);
  RunSeconds(0.5f);
  ASSERT_THAT(larva->object->Position(), IsNear(corner, 1));
  EXPECT_FALSE(npc_3_04B_Eelpout::electrocuteInProgress);

  larva->dead = false;
  larva->ShowAndEnable();
  larva->SetStartPosition(Vec3(Vec2(corner), larva->object->Position().z), true);
  RunFrames(2);
  EXPECT_TRUE(npc_3_04B_Eelpout::electrocuteInProgress);
}

// A cloud's push that cuts the take short between the snail going into his mouth and into his pocket: he has it all
// the same.
TEST_F(CisternTest, APushInTheTakeStillLeavesTheSnailWithHim) {
  UntilItHasComeUp();
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 60));
  const Ref<AItem> snail = MainRoom()->Item("Mullusk");
  TapOn("Mullusk");
  ASSERT_TRUE(RunUntil([&] { return Playing() == "snail_take" && !snail->IsItemVisible(); }, 30));
  ASSERT_FALSE(snail->IsCarried());
  const Ref<mono_3_04B_EarthwormObstacle> wall = MainRoom<scene_3_04B_Main>()->earthwormObstacle;
  wall->Run(wall->PushGlimkinSequenceCoroutine());
  RunFrames(2);
  ASSERT_NE(Playing(), "snail_take");
  ASSERT_FALSE(snail->IsCarried());
  ASSERT_TRUE(RunUntil(
      [] { return !IsInputLocked() && !MainRoom<scene_3_04B_Main>()->earthwormObstacle->pushInProgress; }, 15));
  EXPECT_TRUE(snail->IsCarried());
}

// The roasted snail as well: a push between its two events still leaves it with him.
TEST_F(CisternTest, APushInTheRoastedTakeStillLeavesTheRoastedSnailWithHim) {
  UntilItHasComeUp();
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 60));
  const Ref<AItem> roasted = MainRoom()->Item("RoastedMullusk");
  roasted->ShowAndEnable();
  roasted->animations->Loop("death_loop");
  Boy()->object->SetPosition(Vec2(roasted->GetStandPosition()) + Vec2(1, 1));
  RunSeconds(3);
  TapOn("RoastedMullusk");
  ASSERT_TRUE(RunUntil([&] { return Playing() == "snail_roasted_take" && !roasted->IsItemVisible(); }, 30));
  ASSERT_FALSE(roasted->IsCarried());
  const Ref<mono_3_04B_EarthwormObstacle> wall = MainRoom<scene_3_04B_Main>()->earthwormObstacle;
  wall->Run(wall->PushGlimkinSequenceCoroutine());
  RunFrames(2);
  ASSERT_NE(Playing(), "snail_roasted_take");
  ASSERT_TRUE(RunUntil(
      [] { return !IsInputLocked() && !MainRoom<scene_3_04B_Main>()->earthwormObstacle->pushInProgress; }, 15));
  EXPECT_TRUE(roasted->IsCarried());
}

// A larva that bites him while the snail is in his mouth: he dies with it, and no checkpoint says he took it.
TEST_F(CisternTest, TheSnailTakenByAFishThatDiesIsNeitherCarriedNorSaved) {
  UntilItHasComeUp();
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 60));
  const Ref<AItem> snail = MainRoom()->Item("Mullusk");
  TapOn("Mullusk");
  ASSERT_TRUE(RunUntil([&] { return Playing() == "snail_take" && !snail->IsItemVisible(); }, 30));
  Boy()->ShownAnimations()->Loop("death_larva_after_loop");
  RunSeconds(3);
  EXPECT_FALSE(snail->IsCarried());
  EXPECT_THAT(Checkpoints(), testing::Not(testing::Contains("TakeSnail")));
}

// What hands the input back in the middle of its sequence gives back its own hold, once: what another holds, such as
// a fade, still holds after it, and is not given back for it at the end.
TEST_F(CisternTest, EachSequenceThatLetsHimActOnGivesBackOnlyItsOwnHold) {
  using State = item_3_04B_Mine::State;
  UntilItHasComeUp();
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 60));
  const Ref<item_3_04B_Mine> mine = MainRoom()->Item<item_3_04B_Mine>("Mine");
  const Ref<npc_3_04B_Blobfish> blobfish = MainRoom()->Npc<npc_3_04B_Blobfish>("Blobfish");
  const struct {
    const char* what;
    std::function<void()> start;
    std::function<bool()> over;
  } cases[] = {
      {"the blobfish's meal", [&] { blobfish->UseRoastedMulluskOnMe(); },
       [&] { return blobfish->eatenRoastedMullusk && blobfish->animations->IsPlaying("idle", 5); }},
      // The meal has let the mine go.
      {"a kick of the mine", [&] { mine->onTarget(); },
       [&] { return mine->GetState<State>() == State::Floating2 && mine->IsItemEnabled(); }},
      {"the barrels", [] { MainRoom()->Item("Barrels")->onTarget(); },
       [] { return !Worm()->eyeHoleHuge && MainRoom()->Item("Barrels")->IsItemEnabled(); }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    InputLock::OpenUnscoped();
    each.start();
    RunSeconds(0.2f);
    ASSERT_TRUE(IsInputLocked());
    // Well after the sequence has let him act.
    RunSeconds(12);
    EXPECT_TRUE(IsInputLocked()) << "another hold was given back";
    InputLock::CloseUnscoped();
    RunFrames(2);
    EXPECT_FALSE(IsInputLocked()) << "the sequence kept its own hold";
    {
      const InputLock other;
      ASSERT_TRUE(RunUntil(each.over, 120));
      RunFrames(2);
      EXPECT_TRUE(IsInputLocked()) << "its end gave back another hold";
    }
    RunFrames(2);
    EXPECT_FALSE(IsInputLocked());
  }
}

// Back from the remote the cistern shows again as it was, with nothing played on him, and he is free once the view
// has settled.
TEST_F(CisternTest, TheWayBackFromTheRemoteReturnsAsItWas) {
  UntilItHasComeUp();
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 60));
  UserInterfaceManager::playerUsingTouch = false;
  EnterSubroom("Subroom_Pilot");
  ASSERT_TRUE(
      RunUntil([] { return GameSceneManager::actualSubScene == Subroom("Subroom_Pilot") && !IsInputLocked(); }, 10));
  const Vec2 before = Place();
  TapOn("Subroom_Pilot/Items/ReturnFromPilot");
  ASSERT_TRUE(RunUntil([] { return GameSceneManager::actualSubScene == GameSceneManager::mainScene; }, 5));
  RunFrames(2);
  EXPECT_TRUE(IsInputLocked());
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 3));
  EXPECT_THAT(Place(), IsNear(before, 0.5f));
  EXPECT_NE(Playing(), "better_not");
}

// A larva that comes near while the blobfish lets the mine go scares it, but the mine still leaves its mouth; and a
// checkpoint written once it has comes back with the mine floating free where he can kick it, not held for good.
TEST_F(CisternTest, AScareInTheGiftLetsTheMineGoAndARestoreKeepsItFree) {
  using State = item_3_04B_Mine::State;
  UntilItHasComeUp();
  const Ref<npc_3_04B_Blobfish> blobfish = MainRoom()->Npc<npc_3_04B_Blobfish>("Blobfish");
  const Ref<item_3_04B_Mine> mine = MainRoom()->Item<item_3_04B_Mine>("Mine");
  const Ref<AnimationsFramework> held = blobfish->meshes["image_3_04B_blobfish_mine"]->Get<AnimationsFramework>();
  blobfish->UseRoastedMulluskOnMe();
  ASSERT_TRUE(RunUntil([&] { return held->IsPlaying("mine_give"); }, 60));

  const Ref<item_3_01_Larva> larva = npc_3_04B_Earthworm::larvaePool.back();
  larva->dead = false;
  larva->ShowAndEnable();
  larva->SetStartPosition(blobfish->object->Position() + Vec3(1, 0, 0), true);
  EelpoutWatch::larvaeChasing.push_back(larva);
  ASSERT_TRUE(RunUntil([&] { return mine->GetState<State>() == State::Floating1; }, 10));
  larva->HideAndDisable();
  larva->dead = true;
  ASSERT_TRUE(RunUntil([&] { return mine->IsItemEnabled(); }, 10));
  RunSeconds(1);

  ComeBackFromACheckpoint(kLevel, 3);
  const Ref<item_3_04B_Mine> restored = MainRoom()->Item<item_3_04B_Mine>("Mine");
  EXPECT_EQ(restored->GetState<State>(), State::Floating1);
  EXPECT_TRUE(restored->IsItemEnabled());
}

// The cistern's own stopper, which nothing in the cistern asks: it leaves a larva alone while he is near the place
// that it guards, and once he is away sends it home, once only.
TEST_F(CisternTest, TheCisternsStopperSendsALarvaHomeOnceWhenHeIsAway) {
  UntilItHasComeUp();
  const Ref<mono_3_04B_LarvaeStopper> stopper = World::Get("Larva_4_03B_Chase1")->Get<mono_3_04B_LarvaeStopper>();
  const Vec2 nest = Vec2(stopper->helper->Position());
  // A larva of the earthworm's, which no other stopper sends home.
  const Ref<item_3_01_Larva> larva = npc_3_04B_Earthworm::larvaePool.back();
  larva->dead = false;
  larva->ShowAndEnable();
  const Vec3 home = Vec3(nest, larva->object->Position().z);
  larva->SetStartPosition(home, true);
  const Vec3 away = home + Vec3(-3, -3, 0);
  larva->startPosition = away;
  Boy()->object->SetPosition(nest + Vec2(0, -stopper->radius + 1));
  stopper->Stop(larva);
  RunSeconds(2);
  EXPECT_THAT(larva->object->Position(), IsNear(home, 0.5f));

  Boy()->object->SetPosition(nest + Vec2(0, -stopper->radius - 1));
  stopper->Stop(larva);
  ASSERT_TRUE(RunUntil([&] { return glm::distance(Vec2(larva->object->Position()), Vec2(away)) < 1; }, 15));

  larva->startPosition = home;
  stopper->Stop(larva);
  RunSeconds(2);
  EXPECT_THAT(larva->object->Position(), IsNear(away, 1));
}

// The barrels struck while it belches and sends out its first larvae: it stays drunk and singing all through the
// spell, and belches at him no more, however those end.
TEST_F(CisternTest, ADrunkSpellOutlastsWhatTheEarthwormWasDoing) {
  UntilItHasComeUp();
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 60));
  MainRoom()->Item("Barrels")->onTarget();
  ASSERT_TRUE(RunUntil([] { return Worm()->eyeHoleHuge; }, 15));
  for (int second = 0; second < 20; ++second) {
    RunSeconds(1);
    ASSERT_TRUE(Worm()->eyeHoleHuge);
    EXPECT_THAT(std::string(Worm()->animations->Playing()), testing::StartsWith("drunken_")) << second << " s in";
  }
}

// Pointed at with a mouse from out of reach, the old pipe sends him to it; the pointer that stays on it takes it once
// he is near, and the swim that the tap ordered then arrives, which does not take it again.
TEST_F(CisternTest, TheWayOutIsTakenOnce) {
  UntilItHasComeUp();
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 60));
  const Ref<AItem> exit = MainRoom()->Item("Exit");
  exit->Enable();
  Boy()->object->SetPosition(Vec2(exit->object->Position()) + Vec2(5.5f, -1));
  RunSeconds(1);
  UserInterfaceManager::playerUsingTouch = false;
  TapOn("Exit");
  ASSERT_TRUE(RunUntil([] { return IsInputLocked(); }, 5));
  ASSERT_TRUE(RunUntil([] { return !Boy()->IsWalking(); }, 3));
  RunSeconds(3);
  // The way out asks for the next level, once, and it comes.
  EXPECT_TRUE(Levels::Is("4_00C_GlasshouseIntro") || GameSceneManager::exitLevel == "4_00C_GlasshouseIntro");
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  EXPECT_FALSE(std::ranges::any_of(
      logged, [](const std::string& line) { return line.find("already exiting") != std::string::npos; }));
}

}  // namespace
