#include "chapters/ch3_sewers/sewers_labyrinth/machinery.h"

#include "chapters/ch3_sewers/larva.h"
#include "engine/physics/physics.h"
#include "support/player_test.h"

namespace {

class MachineryTest : public PlayerTest {
 protected:
  void TearDown() override { item_3_01_Larva::Reset(); }

  static void Wake() {
    LoadLevel("3_01_SewersLabyrinth");
    RunFrames(1);
    ASSERT_TRUE(RunUntil([] { return !Boy()->dead && !IsInputLocked(); }, 60));
    for (const Ref<item_3_01_Larva>& larva : item_3_01_Larva::larvae) larva->SetEnabled(false);
  }
  static void PutHimAt(std::string_view place, float dx = 0) {
    Boy()->object->SetPosition(Vec2(World::Get(place)->Position()) + Vec2(dx, 0));
    // The camera catches up with him.
    RunSeconds(3);
  }
  static Ref<item_3_01_SubmarineEngine> Engine() {
    return MainRoom()->Item("SubmarineEngine").As<item_3_01_SubmarineEngine>();
  }
  static Ref<AnimationsFramework> Lever() {
    return World::Get("SubmarineEngine/Mesh/skel_3_01_ubot_handle")->Get<AnimationsFramework>();
  }
  static void TurnTheEngineOn() {
    PutHimAt("SubmarineEngine/Helpers/StandHelper", -2);
    TapOn("SubmarineEngine/Helpers/GeometryCenter");
    ASSERT_TRUE(RunUntil([] { return Engine()->turnOn; }, 8));
    Settle();
  }
  // On top of the wall, not in the air.
  static bool OnTheLedge() {
    const Vec2 at = Boy()->object->Position();
    return at.y > 2 && at.x > 30.5f && at.x < 39 && glm::length(Boy()->object->Get<Body2D>()->velocity) < 0.2f;
  }
};

// He leans into the lever once, the propeller races, and its current throws him up and over the wall onto the ledge,
// where he stays. The engine takes no second tap.
TEST_F(MachineryTest, TheEnginesCurrentThrowsHimOntoTheLedgeOverTheWall) {
  Wake();
  ForgetHint("image_3_01_hint01_go_right");
  ForgetHint("image_3_01_hint02_hide_fast");
  EXPECT_EQ(Engine()->animations->Playing(), "rotate_slow");
  TurnTheEngineOn();
  EXPECT_EQ(Engine()->animations->Playing(), "rotate_fast");
  EXPECT_EQ(Lever()->lastStartedAnimationName, "turn_on");
  EXPECT_FALSE(Engine()->IsItemEnabled());
  EXPECT_EQ(Hints()->CurrentDreamName(), "image_3_01_hint04_jump");

  Tap(Vec2(Engine()->windAreaHelper->Position()));
  ASSERT_TRUE(RunUntil(OnTheLedge, 8));
  RunSeconds(3);
  EXPECT_TRUE(OnTheLedge());

  // The same at full tilt from far back along the tunnel.
  PutHimAt("SubmarineEngine/Helpers/WindArea", -9);
  Tap(Vec2(Engine()->windAreaHelper->Position()));
  EXPECT_TRUE(RunUntil([] { return Boy()->object->Position().y < 0; }, 1));
  EXPECT_TRUE(RunUntil(OnTheLedge, 12));
}

// The whole housing answers a tap, not only the lever at its end: a tap on its rusted flank brings him to the lever.
TEST_F(MachineryTest, ATapOnTheEnginesHousingTurnsItOn) {
  Wake();
  PutHimAt("SubmarineEngine/Helpers/StandHelper", -6);
  Tap(Vec2(Engine()->object->Position()) + Vec2(-1.5f, 1));
  EXPECT_TRUE(RunUntil([] { return Engine()->turnOn; }, 10));
}

// Without the engine running, the same roll only brings him up against the wall.
TEST_F(MachineryTest, TheEngineOffBlowsNothing) {
  Wake();
  PutHimAt("SubmarineEngine/Helpers/WindArea");
  RunSeconds(3);
  EXPECT_LT(Boy()->object->Position().y, World::Get("OverTheWall")->Position().y - 3);
}

// A checkpoint of a running engine shows the lever down and the propeller racing, both at half speed, and its current
// still throws him.
TEST_F(MachineryTest, ARestoredEngineRunsOnAtHalfSpeed) {
  Wake();
  TurnTheEngineOn();
  PutHimAt("EngineRunning");
  ComeBackFromACheckpoint("3_01_SewersLabyrinth", 3);
  EXPECT_TRUE(Engine()->turnOn);
  EXPECT_FALSE(Engine()->IsItemEnabled());
  EXPECT_EQ(Engine()->animations->Playing(), "rotate_fast");
  EXPECT_EQ(Lever()->lastStartedAnimationName, "turn_on");
  EXPECT_FLOAT_EQ(Engine()->animations->GetTimeScale(), 0.5f);
  EXPECT_FLOAT_EQ(Lever()->GetTimeScale(), 0.5f);

  Tap(Vec2(Engine()->windAreaHelper->Position()));
  EXPECT_TRUE(RunUntil(OnTheLedge, 8));
}

// He hops in and is gone from sight: nothing sees him and taps are his again; the next tap brings him out, and he rolls
// towards it.
TEST_F(MachineryTest, TheClamHidesHimUntilTheNextTap) {
  Wake();
  PutHimAt("Clam/Helpers/StandHelper", -2);
  TapOn("Clam");
  ASSERT_TRUE(RunUntil([] { return !Boy()->object->Child("Mesh")->IsActive() && !IsInputLocked(); }, 5));
  const auto clam = MainRoom()->Item("Clam").As<item_3_01_Clam>();
  EXPECT_TRUE(clam->hidden);
  EXPECT_FALSE(item_3_01_Larva::canSeeGlimkin);
  EXPECT_EQ(clam->animations->Playing(), "idle_closed");
  RunSeconds(2);
  EXPECT_TRUE(clam->hidden);

  const Vec2 there = Vec2(Boy()->object->Position()) + Vec2(-6, 0);
  Tap(there);
  EXPECT_TRUE(Boy()->object->Child("Mesh")->IsActive());
  ASSERT_TRUE(RunUntil([] { return !IsInputLocked(); }, 3));
  EXPECT_TRUE(item_3_01_Larva::canSeeGlimkin);
  EXPECT_TRUE(clam->IsItemEnabled());
  ASSERT_TRUE(RunUntil([&] { return Boy()->object->Position().x < there.x + 1.5f; }, 5));
}

}  // namespace
