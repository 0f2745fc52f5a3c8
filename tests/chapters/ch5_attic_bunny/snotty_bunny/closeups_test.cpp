#include "chapters/ch5_attic_bunny/snotty_bunny/closeups.h"

#include <gmock/gmock.h>

#include <numbers>

#include "chapters/ch5_attic_bunny/snotty_bunny/medkit.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/snotty_bunny_level.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/vacuum.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "5_02_SnottyBunny";

class CloseUpsTest : public PlayerTest {
 protected:
  static Ref<SubGameScene> Panel() { return Subroom("Subroom_Vacuum"); }
  static Ref<SubGameScene> BoxView() { return Subroom("Subroom_Medkit"); }
  static Ref<item_5_02_Medkit> Medkit() { return MainRoom()->Item<item_5_02_Medkit>("Medkit"); }
  static Ref<item_5_02_Plaster> Tape() { return MainRoom()->Item<item_5_02_Plaster>("Plaster"); }
  static Ref<item_5_02_Transistor> Transistor() { return MainRoom()->Item<item_5_02_Transistor>("Transistor"); }
  static Ref<item_5_02_Vacuum> Vacuum() { return MainRoom()->Item<item_5_02_Vacuum>("Vacuum"); }
  static Ref<item_5_02_VacuumPipeHole> Hole() { return MainRoom()->Item<item_5_02_VacuumPipeHole>("VacuumPipeHole"); }
  static Ref<item_5_02_TransistorPort> Socket() { return Panel()->Item<item_5_02_TransistorPort>("TransistorPort"); }
  static Ref<item_5_02_VacuumSwitch> Toggle() { return Panel()->Item<item_5_02_VacuumSwitch>("VacuumSwitch"); }
  static Ref<mono_5_02_VacuumWind> Wind() { return World::Get("VacuumWind")->Get<mono_5_02_VacuumWind>(); }
  static Ref<Glimkin> Body() { return World::Get("GlimkinWalking_5_02")->Get<Glimkin>(); }
  static bool In(const Ref<SubGameScene>& subroom) { return GameSceneManager::actualSubScene == subroom; }
  static bool Saved(std::string_view checkpoint) {
    for (const SaveEntry& entry : LevelSerializer::SavedGames()["5_02_snottybunny"])
      if (entry.Name == checkpoint) return true;
    return false;
  }
  static Vec2 HeadLightSize() { return Vec2(HeadLight()->scale); }

  // A new game, past the crash-landing.
  static void Enter() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return Saved("AfterStart") && !IsInputLocked(); }, 40));
  }
  // In the panel's view, ready for the hand.
  static void AtThePanel() {
    EnterSubroom("Subroom_Vacuum");
    ASSERT_TRUE(RunUntil([] { return In(Panel()) && !IsInputLocked(); }, 10));
  }
  // As if he had carried it there from beyond the bunny's hole.
  static void CarryTheTransistor() {
    Transistor()->HideAndDisable();
    Transistor()->AddToInventory();
  }
  static void RunsAndSucks() {
    Toggle()->turnOn = true;
    Socket()->transistorIn = true;
    Hole()->holeFixed = true;
    RunFrames(2);
  }
  // The head set down on the floor a little right of the hose's mouth, and rolled into it.
  static void RollIntoTheWind() {
    const Vec3 mouth = Wind()->object->Position();
    Boy()->object->SetPosition(Vec3(mouth.x + 0.6f, mouth.y, Boy()->object->Position().z));
    ASSERT_TRUE(RunUntil([] { return Wind()->inWind; }, 2));
  }
  static Vec2 Head() { return Vec2(Boy()->object->Position()); }
};

// The dog reaches into the box and the view changes; the paw opens the door, and the box in the room opens with it;
// it takes the tape and flings it out. Back in the room, with input locked for about 3.4 s, the tape bounces once on
// the boards, strikes the right mound and crawls to a stop in it, where the head takes it: "TapeCollected" comes once
// it is his. His light is wide in the close-up only.
TEST_F(CloseUpsTest, ThePawOpensTheBoxAndThrowsTheTapeIntoTheRightMoundWhereTheHeadTakesIt) {
  Enter();
  EXPECT_FALSE(Tape()->IsItemVisible());
  TapOn("Medkit");
  ASSERT_TRUE(RunUntil([] { return In(BoxView()) && !IsInputLocked(); }, 15));
  RunSeconds(1);
  EXPECT_THAT(HeadLightSize(), IsNear(Vec2(11, 11), 0.01f));
  EXPECT_TRUE(mono_5_02_RotatinPaw::animationsFramework->IsPlaying("idle"));

  Tap(Vec2(BoxView()->object->Position()));
  ASSERT_TRUE(RunUntil([] { return Medkit()->open; }, 5));
  EXPECT_TRUE(Medkit()->animations->IsPlaying("open"));
  ASSERT_TRUE(RunUntil([] { return !BoxView()->Item("MedkitDoor")->IsItemEnabled() && !IsInputLocked(); }, 5));

  TapOn("PlasterInMedkit");
  ASSERT_TRUE(RunUntil([] { return !BoxView()->Item("PlasterInMedkit")->IsItemVisible(); }, 3));
  ASSERT_TRUE(RunUntil([] { return In(MainRoom()); }, 6));
  EXPECT_FALSE(Medkit()->IsItemEnabled());
  const Vec2 start = Vec2(Tape()->object->Position());
  ASSERT_TRUE(RunUntil([] { return Vec2(Tape()->object->Position()).x < 14; }, 4));
  float lowest = start.y, thrown = 0;
  bool moundStruck = false;
  const Ref<AItem> mound = MainRoom()->Item("SnotMoundRight");
  while (IsInputLocked() && thrown < 6) {
    lowest = std::min(lowest, Tape()->object->Position().y);
    moundStruck = moundStruck || mound->animations->IsPlaying("hit");
    RunFrames(1);
    thrown += Time::kFrame;
  }
  EXPECT_NEAR(thrown, 3.4f, 0.25f);
  EXPECT_TRUE(moundStruck);
  EXPECT_NEAR(lowest, start.y - 4.5f, 0.1f);
  EXPECT_LT(lowest, -5.5f) << "it bounces on the boards";
  const Vec2 rest = Vec2(Tape()->object->Position());
  EXPECT_GT(rest.x, mound->helpers["LeftHelper"]->Position().x);
  EXPECT_LT(rest.x, mound->helpers["RightHelper"]->Position().x);
  EXPECT_NEAR(rest.y, mound->object->Position().y, 0.8f);
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 3));
  EXPECT_TRUE(Globals::devirez->animations->IsPlaying("fly_happy"));
  EXPECT_THAT(HeadLightSize(), IsNear(Vec2(11, 3), 0.01f));

  TapOn("Plaster");
  ASSERT_TRUE(RunUntil([] { return Saved("TapeCollected"); }, 20));
  EXPECT_TRUE(Tape()->IsCarried());
  EXPECT_TRUE(Tape()->canPerformSave);
  EXPECT_FALSE(Tape()->IsItemVisible());
}

// The pick-up holds the input until the tape is his: without "tape_add_inventory" it never ends and nothing is saved.
TEST_F(CloseUpsTest, ThePickUpWaitsForTheTapeToReachTheInventory) {
  Enter();
  Tape()->ShowAndEnable();
  Tape()->canPerformSave = false;
  Boy()->ShownAnimations()->SetEventCallback("tape_add_inventory", Tape().Get(), [] {});
  Tape()->OnTargetCollect();
  RunSeconds(5);
  EXPECT_TRUE(IsInputLocked());
  EXPECT_FALSE(Saved("TapeCollected"));
  Tape()->AddPlasterToInventory();
  ASSERT_TRUE(RunUntil([] { return Saved("TapeCollected") && !IsInputLocked(); }, 2));
}

// Used from the room, the transistor first opens the panel's view and waits 2 s there; the hand then pushes it into the
// socket, and with the toggle off the view stays. The toggle then starts the vacuum: "Vacuum_start", back to the room,
// the vacuum deaf to taps and humming. A second load of the level binds the new hand's events.
TEST_F(CloseUpsTest, TheTransistorGoesInFromTheRoomAndTheToggleStartsTheVacuum) {
  LoadLevel(kLevel);
  Enter();
  EXPECT_EQ(scene_5_02_Vacuum::glimkinAnimations, AnimationsOf("skel_5_02_B_glimkin"));
  CarryTheTransistor();
  ASSERT_TRUE(Transistor()->OnUse(Vacuum()));
  RunSeconds(1.9f);
  EXPECT_TRUE(In(Panel()));
  EXPECT_FALSE(scene_5_02_Vacuum::glimkinAnimations->IsPlaying("transistor_use"));
  ASSERT_TRUE(RunUntil([] { return scene_5_02_Vacuum::glimkinAnimations->IsPlaying("transistor_use"); }, 0.3f));
  ASSERT_TRUE(RunUntil([] { return Socket()->transistorIn && !IsInputLocked(); }, 8));
  EXPECT_FALSE(Transistor()->IsCarried());
  EXPECT_FALSE(Socket()->IsItemEnabled());
  EXPECT_TRUE(In(Panel()));
  EXPECT_TRUE(scene_5_02_Vacuum::glimkinAnimations->IsPlaying("idle"));

  TapOn("VacuumSwitch");
  ASSERT_TRUE(RunUntil([] { return Toggle()->turnOn; }, 4));
  RunFrames(2);
  EXPECT_TRUE(IsSoundPlaying("Vacuum_start"));
  ASSERT_TRUE(RunUntil([] { return In(MainRoom()) && !IsInputLocked(); }, 6));
  EXPECT_FALSE(Vacuum()->IsItemEnabled());
  EXPECT_TRUE(IsSoundPlaying("Vacuum_loop"));
  EXPECT_EQ(Vacuum()->animPipe, "idle");
  EXPECT_TRUE(Hole()->animations->IsPlaying("hole_on"));
}

// Without the transistor the toggle only clicks, and the view stays. Put in with the toggle already on, the
// transistor starts the vacuum and closes the view at once, with no sound of the vacuum.
TEST_F(CloseUpsTest, WithTheToggleAlreadyOnTheTransistorClosesTheViewWithoutASound) {
  Enter();
  AtThePanel();
  TapOn("VacuumSwitch");
  ASSERT_TRUE(RunUntil([] { return Toggle()->turnOn; }, 4));
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 4));
  RunSeconds(1);
  EXPECT_TRUE(In(Panel()));
  EXPECT_FALSE(IsSoundPlaying("Vacuum_start"));

  CarryTheTransistor();
  ASSERT_TRUE(Transistor()->OnUse(Socket()));
  ASSERT_TRUE(RunUntil([] { return Socket()->transistorIn; }, 6));
  ASSERT_TRUE(RunUntil([] { return In(MainRoom()); }, 1.5f)) << "it leaves at once";
  EXPECT_FALSE(Vacuum()->IsItemEnabled());
  RunSeconds(2);
  EXPECT_FALSE(IsSoundPlaying("Vacuum_start"));
  EXPECT_FALSE(IsSoundPlaying("Vacuum_loop"));
}

// The empty socket makes him refuse; neither of the two carried things is for anything else.
TEST_F(CloseUpsTest, TheEmptySocketIsRefusedAndEachThingFitsOnlyItsPlace) {
  Enter();
  AtThePanel();
  TapOn("TransistorPort");
  RunSeconds(1);
  EXPECT_FALSE(Socket()->transistorIn);
  EXPECT_FALSE(Transistor()->OnUse(Hole()));
  EXPECT_FALSE(Transistor()->OnUse(Medkit()));
  EXPECT_FALSE(Tape()->OnUse(Vacuum()));
  EXPECT_FALSE(Tape()->OnUse(Socket()));
}

// The hose sucks only with all three: the toggle on, the transistor in and the split taped.
TEST_F(CloseUpsTest, TheHoseSucksOnlyWithTheToggleTheTransistorAndTheTape) {
  Enter();
  struct Case {
    bool on, in, taped;
    const char *hole, *pipe;
  };
  for (const Case& c : {Case{false, false, false, "hole_off", "idle"}, Case{true, false, true, "tape_off", "idle"},
                        Case{false, true, true, "tape_off", "idle"}, Case{true, true, false, "hole_on", "idle"},
                        Case{true, true, true, "tape_on", "suction"}}) {
    Toggle()->turnOn = c.on;
    Socket()->transistorIn = c.in;
    Hole()->holeFixed = c.taped;
    RunFrames(2);
    EXPECT_TRUE(Hole()->animations->IsPlaying(c.hole)) << c.hole;
    EXPECT_TRUE(Vacuum()->animations->IsPlaying(c.pipe)) << c.pipe;
    EXPECT_EQ(Vacuum()->pipeSuction, c.on && c.in && c.taped);
  }
  // Once it sucks, it keeps sucking.
  Toggle()->turnOn = false;
  RunFrames(2);
  EXPECT_TRUE(Vacuum()->pipeSuction);
}

// The tape on the split: he presses it on, the hole is done with and "FixPipeHole" is written.
TEST_F(CloseUpsTest, TheTapeClosesTheSplit) {
  Enter();
  Tape()->AddToInventory();
  ASSERT_TRUE(Tape()->OnUse(Hole()));
  ASSERT_TRUE(RunUntil([] { return Saved("FixPipeHole") && !IsInputLocked(); }, 6));
  EXPECT_TRUE(Hole()->holeFixed);
  EXPECT_FALSE(Hole()->IsItemEnabled());
  EXPECT_FALSE(Tape()->IsCarried());
}

// At the sucking hose's mouth the head is lifted for 1.5 s and hovers there, free to be told, for as long as nobody
// taps; the room changes to its walking floor meanwhile. A tap to the left blows him onto his body in the left mound:
// the walking body is the protagonist from then on, with the head's hints, and "GetBody" is written. A checkpoint
// brings him back so.
TEST_F(CloseUpsTest, TheWindLiftsTheHeadHoldsItAndBlowsItLeftOntoHisBody) {
  Enter();
  RunsAndSucks();
  ForgetHint("image_5_02B_hint01_fix_glim");
  const Ref<Glimkin> head = Boy();
  RollIntoTheWind();
  EXPECT_TRUE(IsInputLocked());
  RunSeconds(1.6f);
  const Vec2 lifted = Vec2(MainRoom()->Helper("VacuumWindTargetHelper")->Position());
  EXPECT_THAT(Head(), IsNear(lifted, 0.45f));
  EXPECT_FALSE(IsInputLocked());
  EXPECT_EQ(MainRoom<scene_5_02_Main>()->groundColliderRoom->tag, "GroundCollider");
  RunSeconds(8);
  EXPECT_THAT(Head(), IsNear(lifted, 0.45f)) << "it hovers for as long as it takes";
  EXPECT_FLOAT_EQ(head->object->Get<Body2D>()->gravityScale, 0);

  Tap(Head() + Vec2(-3, 1));
  ASSERT_TRUE(RunUntil([] { return Saved("GetBody"); }, 8));
  EXPECT_EQ(Boy(), Body());
  EXPECT_EQ(Body()->object->tag, "Glimkin");
  EXPECT_FALSE(head->object->IsActive());
  EXPECT_EQ(head->object->tag, "Untagged");
  EXPECT_TRUE(Body()->dreamHints->IsEnabled());
  EXPECT_EQ(Hints()->CurrentDreamName(), "image_5_02B_hint02_moths_to_glim");
  EXPECT_TRUE(Wind()->finishedFirstStage);
  EXPECT_FALSE(Wind()->inWind);
  EXPECT_FALSE(MainRoom()->Item("SnotMoundLeft")->IsItemEnabled());
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 4));

  // "GetBody" itself, the newest checkpoint, written while the wind still has him.
  LoadLevel(kLevel);
  RunSeconds(4);
  EXPECT_EQ(Boy(), Body());
  EXPECT_TRUE(Wind()->inWind);
  EXPECT_EQ(Boy()->object->tag, "Glimkin");
  EXPECT_FALSE(World::Find("Glimkin")) << "the head is gone";
  EXPECT_EQ(MainRoom<scene_5_02_Main>()->groundColliderRoom->tag, "GroundCollider");
}

// Blown to the right he lands on the boards again, his gravity back, and the wind takes him again at the mouth; the
// room keeps the walking floor that the first hover gave it.
TEST_F(CloseUpsTest, BlownRightTheHeadFallsFreeAndTheWindTakesItAgain) {
  Enter();
  RunsAndSucks();
  RollIntoTheWind();
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 3));
  Tap(Head() + Vec2(3, 1));
  ASSERT_TRUE(RunUntil([] { return !Wind()->inWind; }, 3));
  EXPECT_FALSE(Wind()->finishedFirstStage);
  EXPECT_GT(Boy()->object->Get<Body2D>()->gravityScale, 0);
  EXPECT_GT(Head().x, Wind()->object->Position().x + 1);
  EXPECT_EQ(MainRoom<scene_5_02_Main>()->groundColliderRoom->tag, "GroundCollider");
  RunSeconds(2);
  EXPECT_NEAR(Head().y, -5.3f, 0.3f) << "it lies on the boards";
  Tap(Vec2(Wind()->object->Position().x, -5.2f));
  ASSERT_TRUE(RunUntil([] { return Wind()->inWind; }, 10));
}

// The box's way back draws the dog's paw out of it once the room is seen again, and the dog flies on glad.
TEST_F(CloseUpsTest, TheWayBackFromTheBoxDrawsTheDogsPawOut) {
  Enter();
  TapOn("Medkit");
  ASSERT_TRUE(RunUntil([] { return In(BoxView()) && !IsInputLocked(); }, 15));
  BoxView()->Item("Return")->onClick();
  ASSERT_TRUE(RunUntil([] { return Globals::devirez->animations->IsPlaying("medkit_reach_reverse"); }, 3));
  EXPECT_TRUE(In(MainRoom()));
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 5));
  EXPECT_TRUE(Globals::devirez->animations->IsPlaying("fly_happy"));
  EXPECT_TRUE(Medkit()->IsItemEnabled()) << "the box can be opened again";
}

// His headless body twitches now and then while it waits for the head, and lies still once it has it.
TEST_F(CloseUpsTest, TheHeadlessBodyTwitchesOnlyWhileItWaits) {
  Enter();
  ASSERT_TRUE(RunUntil([] { return Body()->animations->IsPlaying("snot_twitch"); }, 60));
  ASSERT_TRUE(RunUntil([] { return Body()->animations->IsPlaying("snot_idle"); }, 5));
  RunsAndSucks();
  RollIntoTheWind();
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 3));
  Tap(Head() + Vec2(-3, 1));
  ASSERT_TRUE(RunUntil([] { return Saved("GetBody"); }, 8));
  for (float waited = 0; waited < 30; waited += Time::kFrame) {
    ASSERT_FALSE(Body()->animations->IsPlaying("snot_twitch"));
    RunFrames(1);
  }
}

// A checkpoint brings back the box open, the transistor in its socket, the toggle on and the hose sucking, as they
// were left; and the vacuum deaf to taps.
TEST_F(CloseUpsTest, ACheckpointBringsTheBoxTheSocketAndTheToggleBackAsTheyWere) {
  Enter();
  Medkit()->SetOpen(true);
  CarryTheTransistor();
  ASSERT_TRUE(Transistor()->OnUse(Socket()));
  ASSERT_TRUE(RunUntil([] { return Socket()->transistorIn && !IsInputLocked(); }, 8));
  TapOn("VacuumSwitch");
  ASSERT_TRUE(RunUntil([] { return In(MainRoom()) && !IsInputLocked(); }, 8));
  RunsAndSucks();
  RunFrames(2);

  ComeBackFromACheckpoint(kLevel, 3);
  EXPECT_TRUE(Medkit()->open);
  EXPECT_FALSE(Medkit()->animations->skeletonAnimation->IsShown("pictogram")) << "its door stands open";
  EXPECT_TRUE(Socket()->transistorIn);
  EXPECT_TRUE(Socket()->animations->skeletonAnimation->IsShown("transistor"));
  EXPECT_FALSE(Socket()->IsItemEnabled());
  EXPECT_TRUE(Toggle()->turnOn);
  EXPECT_TRUE(Vacuum()->pipeSuction);
  EXPECT_FALSE(Vacuum()->IsItemEnabled());
  EXPECT_TRUE(Vacuum()->animations->IsPlaying("suction"));
  EXPECT_TRUE(Hole()->animations->IsPlaying("tape_on"));
}

// The paw turns at once to the pointer's height as the view opens, and then eases after it; outside the view it
// neither leans nor bobs.
TEST_F(CloseUpsTest, ThePawLeansAfterThePointerOnlyInItsView) {
  Enter();
  const Ref<mono_5_02_RotatinPaw> paw = World::Get("PawHolder")->Get<mono_5_02_RotatinPaw>();
  const Vec3 holder = paw->object->Position();
  RunSeconds(1);
  EXPECT_EQ(paw->first, 0);
  EXPECT_EQ(paw->object->Position(), holder);

  EnterSubroom("Subroom_Medkit");
  ASSERT_TRUE(RunUntil([] { return In(BoxView()); }, 3));
  // Where a finger last touched the glass: high up, and then low down.
  const Vec3 middle = BoxView()->object->Position();
  InputManager::mousePosition3D = middle + Vec3(0, 7, 0);
  ASSERT_TRUE(RunUntil([&] { return paw->first == 5; }, 1));
  EXPECT_NEAR(paw->rotate.z, -7.f / 30, 0.01f);
  InputManager::mousePosition3D = middle + Vec3(0, -7, 0);
  RunFrames(2);
  EXPECT_LT(paw->rotate.z, 0) << "it eases, and does not jump";
  RunSeconds(1.5f);
  EXPECT_NEAR(paw->rotate.z, 7.f / 30, 0.01f);
  EXPECT_NEAR(paw->paw->LocalRotation(), paw->rotate.z * 180 / std::numbers::pi_v<float>, 0.01f);
  EXPECT_NE(paw->object->Position(), paw->startPosition);
}

}  // namespace
