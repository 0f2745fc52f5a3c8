/*
 * Plays the pipe puzzle behind the mirror: hatch, valve and elbow together set the static
 * waterProgress, and the tap makes the splash only when that is full. The tests either turn the
 * parts with Click, which waits for each turn to end, or put them in place at once with
 * SetThePipes. The restore tests save, load the level again through Arrive and then look every
 * part up anew through Mirror(), since the old scene is gone by then.
 */
#include "chapters/ch2/mirror/mirror.h"
#include "chapters/ch2/toilet_room/deverur.h"
#include "support/player_test.h"

namespace {

using Hatch = item_2_04A_Cutout::State;
using Valve = item_2_04A_Valve::State;

class WaterPuzzleTest : public PlayerTest {
 protected:
  static void Arrive() {
    LoadLevel("2_04_DeverurPuzzle");
    RunSeconds(6);
  }
  static void LookIntoTheMirror() {
    EnterSubroom("Subroom_Mirror");
    ASSERT_TRUE(RunUntil([] { return Mirror()->IsCurrent() && !IsInputLocked(); }));
  }
  static Ref<scene_2_04A_Mirror> Mirror() { return Subroom<scene_2_04A_Mirror>("Subroom_Mirror"); }
  static Ref<item_2_04A_Pipe> Elbow() { return Mirror()->pipe; }
  // Sets the flag without playing the placing, so the start pose has to be applied again for the
  // picture to match it.
  static void PlaceTheElbow() {
    Elbow()->pipeUsed = true;
    Elbow()->animations->SetStartPose();
  }
  // A part is disabled while it turns, so being enabled again means that the turn is done. The
  // turn that completes the water cannot go through here: the elbow stays disabled after it and
  // the wait would run out after 5 s.
  static void Click(Ref<AItem> part) {
    part->onClick();
    ASSERT_TRUE(RunUntil([&] { return part->IsItemEnabled(); }, 5));
  }
  // Skips the turns and whatever they do on the way. The frame at the end lets the water level
  // follow before a test reads it.
  static void SetThePipes(Hatch hatch, Valve valve, int elbow) {
    Mirror()->cutout->SetStateWithoutSteps(hatch);
    Mirror()->valve->SetStateWithoutSteps(valve);
    Elbow()->state = elbow;
    RunFrames(1);
  }
};

// The room sees the splash only if it begins to fade in before the pipes are set back, 2 s later.

TEST_F(WaterPuzzleTest, AnElbowNotYetPlacedComesBackAsTheScrewAlone) {
  Arrive();
  Globals::SaveGame("Test");
  Arrive();
  EXPECT_FALSE(Elbow()->pipeUsed);
  EXPECT_EQ(Elbow()->animations->lastStartedAnimationName, "screw_only");
}

TEST_F(WaterPuzzleTest, TheWaterComesThroughOnlyWithTheHatchOpenAndIsFullWithAllThreePartsRight) {
  Arrive();
  LookIntoTheMirror();
  struct Case {
    Hatch hatch;
    Valve valve;
    int elbow;
    float water;
  };
  // Each right part is worth 0.34, but only behind an open hatch: the hatch alone gives 0.34, with
  // the valve or the elbow 0.68, with both 1.02. The first case has valve and elbow right and
  // still gives 0.
  for (const Case& setting : {Case{Hatch::Close, Valve::Open, 3, 0}, Case{Hatch::Open, Valve::Close, 0, 0.34f},
                              Case{Hatch::Open, Valve::Open, 2, 0.68f}, Case{Hatch::Open, Valve::Close, 3, 0.68f},
                              Case{Hatch::Open, Valve::Open, 3, 1.02f}}) {
    SetThePipes(setting.hatch, setting.valve, setting.elbow);
    EXPECT_NEAR(scene_2_04A_Mirror::waterProgress, setting.water, 1e-4f)
        << "hatch " << static_cast<int>(setting.hatch) << ", valve " << static_cast<int>(setting.valve) << ", elbow "
        << setting.elbow;
  }
}

TEST_F(WaterPuzzleTest, TheElbowTurnsOnlyOnceItIsPlacedAndCountsAtThreeOnlyOnceItHasComeRound) {
  Arrive();
  LookIntoTheMirror();
  Elbow()->onClick();
  RunFrames(2);
  EXPECT_EQ(Elbow()->state, 0);
  EXPECT_TRUE(Elbow()->IsItemEnabled());

  PlaceTheElbow();
  // With hatch and valve open the water stands at 0.68, so the elbow's third turn alone decides
  // whether it becomes full.
  Click(Mirror()->cutout);
  Click(Mirror()->valve);
  for (int turned = 1; turned <= 2; ++turned) {
    Click(Elbow());
    EXPECT_EQ(Elbow()->state, turned);
  }
  // Tapped directly, because this turn has to be looked at while it is still under way. Three
  // frames in, the elbow must still count as 2, or the water would be full before the pipe is in
  // line.
  Elbow()->onClick();
  RunFrames(3);
  EXPECT_EQ(Elbow()->state, 2);
  EXPECT_NEAR(scene_2_04A_Mirror::waterProgress, 0.68f, 1e-4f);
  ASSERT_TRUE(RunUntil([] { return Elbow()->state == 3; }, 5));
  RunFrames(2);
  EXPECT_NEAR(scene_2_04A_Mirror::waterProgress, 1.02f, 1e-4f);
  // With the water through it, it stays where it is.
  RunSeconds(1);
  EXPECT_FALSE(Elbow()->IsItemEnabled());
  // The pouring is hidden at full water, although the hatch is still open.
  EXPECT_FALSE(Elbow()->rendererWaterPouring->IsEnabled());
}

TEST_F(WaterPuzzleTest, TheHatchLetsTheWaterOutOnceOpenAndStopsItAsSoonAsItBeginsToClose) {
  Arrive();
  LookIntoTheMirror();
  const Ref<item_2_04A_Cutout> hatch = Mirror()->cutout;
  // Opening changes the state at the end of the turn, so two frames in the hatch still reads Close
  // and nothing pours.
  hatch->onClick();
  RunFrames(2);
  EXPECT_TRUE(hatch->IsIn(Hatch::Close));
  EXPECT_FALSE(Elbow()->rendererWaterPouring->IsEnabled());
  ASSERT_TRUE(RunUntil([&] { return hatch->IsItemEnabled(); }, 5));
  RunFrames(1);
  EXPECT_TRUE(hatch->IsIn(Hatch::Open));
  EXPECT_TRUE(Elbow()->rendererWaterPouring->IsEnabled());
  EXPECT_NEAR(scene_2_04A_Mirror::waterProgress, 0.34f, 1e-4f);

  // Closing goes the other way round: state and water change at once, while the hatch stays
  // disabled for the rest of its turn.
  hatch->onClick();
  RunFrames(1);
  EXPECT_TRUE(hatch->IsIn(Hatch::Close));
  EXPECT_FALSE(hatch->IsItemEnabled());
  EXPECT_EQ(scene_2_04A_Mirror::waterProgress, 0);
}

TEST_F(WaterPuzzleTest, TheTapWithTooLittleWaterOnlyTurns) {
  Arrive();
  LookIntoTheMirror();
  // The elbow at 2 leaves the water at 0.68, one part short of full.
  SetThePipes(Hatch::Open, Valve::Open, 2);
  const Ref<item_2_04A_Tap> tap = Mirror()->Item<item_2_04A_Tap>("Tap");
  tap->onClick();
  RunFrames(2);
  EXPECT_TRUE(tap->animations->IsPlaying("use_tap"));
  EXPECT_FALSE(scene_2_04A_Mirror::water);
  EXPECT_FALSE(tap->tapUsedPropertly);
  // A real splash has to be over within 3 s, as the next test demands, so he would have left the
  // mirror by now.
  RunSeconds(3);
  EXPECT_TRUE(Mirror()->IsCurrent());
}

TEST_F(WaterPuzzleTest, TheSplashSendsHimBackAtOnceAndSetsThePipesBackWhileTheRoomFadesIn) {
  Arrive();
  LookIntoTheMirror();
  PlaceTheElbow();
  Click(Mirror()->cutout);
  SetThePipes(Hatch::Open, Valve::Open, 3);
  ASSERT_TRUE(IsSoundPlaying("Pipes_rattle1"));
  const Ref<item_2_04A_Tap> tap = Mirror()->Item<item_2_04A_Tap>("Tap");
  bool sawTheSplash = false, rattledInTheRoom = false;
  tap->onClick();
  EXPECT_TRUE(scene_2_04A_Mirror::water);
  EXPECT_TRUE(tap->tapUsedPropertly);
  EXPECT_TRUE(IsInputLocked());
  // A second turn of the tap on the way out changes nothing.
  tap->onClick();
  ASSERT_TRUE(RunUntil(
      [&] {
        // The time in which the room is already current and the splash still on has passed once
        // the wait ends, so it has to be caught while polling.
        if (GameSceneManager::actualSubScene == MainRoom() && scene_2_04A_Mirror::water) {
          sawTheSplash = true;
          rattledInTheRoom = IsSoundPlaying("Pipes_rattle2");
        }
        return !scene_2_04A_Mirror::water;
      },
      3));
  EXPECT_TRUE(sawTheSplash);
  EXPECT_TRUE(rattledInTheRoom);
  RunFrames(2);
  EXPECT_FALSE(IsSoundPlaying("Pipes_rattle1"));
  EXPECT_FALSE(IsSoundPlaying("Pipes_rattle2"));
  EXPECT_TRUE(Mirror()->cutout->IsIn(Hatch::Close));
  EXPECT_TRUE(Mirror()->valve->IsIn(Valve::Close));
  EXPECT_EQ(Elbow()->state, 0);
  EXPECT_EQ(scene_2_04A_Mirror::waterProgress, 0);
}

TEST_F(WaterPuzzleTest, ThePartsComeBackAsTheyWereSet) {
  Arrive();
  LookIntoTheMirror();
  Click(Mirror()->cutout);
  PlaceTheElbow();
  // Two turns take the elbow from 0 to 2, and the valve is never touched, so the restore has to
  // keep moved and unmoved parts apart.
  Click(Elbow());
  Click(Elbow());
  ReturnToMainRoom();
  RunSeconds(2);
  Globals::SaveGame("Test");
  Arrive();
  EXPECT_TRUE(Mirror()->cutout->IsIn(Hatch::Open));
  // The hatch may play its opening or nothing at all; any other animation would show it in the
  // wrong place.
  EXPECT_TRUE(Mirror()->cutout->animations->IsPlaying("open") || Mirror()->cutout->animations->Playing().empty());
  EXPECT_TRUE(Mirror()->valve->IsIn(Valve::Close));
  EXPECT_EQ(Elbow()->state, 2);
  EXPECT_TRUE(Elbow()->pipeUsed);
  EXPECT_TRUE(Elbow()->rendererWaterPouring->IsEnabled());
}

// Before the monster has shown itself the glass holds only him; afterwards its face comes up behind him, wearing what
// the monster wears, and when it reaches the glass it screams him out in a fifth of a second.
TEST_F(WaterPuzzleTest, TheFaceInTheGlassScreamsHimOutWhenItReachesTheGlass) {
  Arrive();
  LookIntoTheMirror();
  const Ref<item_2_04A_Mirror> glass = Mirror()->Item<item_2_04A_Mirror>("Mirror");
  EXPECT_FALSE(glass->rendererDeverur->IsEnabled());
  // As long as the face is given to reach the glass further down, so still being here afterwards
  // shows that none was coming.
  RunSeconds(20);
  EXPECT_TRUE(Mirror()->IsCurrent());
  EXPECT_THAT(glass->animationsGlimkin->lastStartedAnimationName, testing::AnyOf("idle", "blink"));

  ReturnToMainRoom();
  ASSERT_TRUE(RunUntil([] { return MainRoom()->IsCurrent() && !IsInputLocked(); }));
  // Stands in for the monster's rise and for the damage to its mask; the next look into the mirror
  // has to pick up both.
  Deverur()->showed = true;
  Deverur()->animations->SetSkin("mask_broken");
  LookIntoTheMirror();
  EXPECT_TRUE(glass->rendererDeverur->IsEnabled());
  EXPECT_EQ(glass->animationsDeverur->skeletonAnimation->Skin(), "mask_broken");
  EXPECT_TRUE(glass->animationsDeverur->IsPlaying("animation"));
  RunSeconds(1);
  EXPECT_TRUE(glass->animationsGlimkin->IsPlaying("scared_permanent_loop"));
  ASSERT_TRUE(RunUntil([] { return !Mirror()->IsCurrent(); }, 20));
  // The scream's 0.2 s goes to the manager alone. The mirror's own fade time must still be 0.5 s,
  // or later ways out would be as abrupt.
  EXPECT_FLOAT_EQ(FadeManager::fadeOutTime, 0.2f);
  EXPECT_FLOAT_EQ(Mirror()->fadeOutTime, 0.5f);
  EXPECT_TRUE(RunUntil([] { return Deverur()->screaming; }, 5));
}

// A checkpoint can be written while a part turns, when it waited for the monster to let it: the part must not come

// back deaf to taps.

TEST_F(WaterPuzzleTest, APartSavedInTheMiddleOfATurnComesBackFreeToTurn) {
  Arrive();
  PlaceTheElbow();
  for (const Ref<AItem> part : std::initializer_list<Ref<AItem>>{Mirror()->cutout, Mirror()->valve, Elbow()}) {
    part->onClick();
  }
  RunFrames(2);
  ASSERT_FALSE(Elbow()->IsItemEnabled());
  Globals::SaveGame("Test");
  Arrive();
  EXPECT_TRUE(Mirror()->cutout->IsItemEnabled());
  EXPECT_TRUE(Mirror()->valve->IsItemEnabled());
  EXPECT_TRUE(Elbow()->IsItemEnabled());
  // The interrupted turn counts: the elbow comes back at 1, not at the 0 it started from.
  EXPECT_EQ(Elbow()->state, 1);
}

// With the water through it, the elbow stays locked after a restore as before it.

TEST_F(WaterPuzzleTest, AnElbowLockedWithTheWaterThroughItStaysLocked) {
  Arrive();
  PlaceTheElbow();
  SetThePipes(Hatch::Open, Valve::Open, 3);
  RunFrames(2);
  ASSERT_FALSE(Elbow()->IsItemEnabled());
  Globals::SaveGame("Test");
  Arrive();
  EXPECT_FALSE(Elbow()->IsItemEnabled());
}

}  // namespace
