#include "chapters/ch2/toilet_room/machinery.h"
#include "chapters/ch2/toilet_room/toilet_test.h"

namespace {

using FanState = item_2_04_FanSwitch::State;

class FanSwitchTest : public ToiletTest {
 protected:
  static bool IsLit() { return FanSwitch()->IsItemVisible(item_2_04_FanSwitch::kLitSwitch); }
};

// With the monster turned away the fan runs its ten seconds for nothing, and the switch rests two more.
TEST_F(FanSwitchTest, ARunThatHurtsNothingEndsAfterTenSecondsAndTheSwitchRestsTwoMore) {
  Arrive();
  FanSwitch()->FanOn();
  RunSeconds(1);
  EXPECT_TRUE(IsLit());
  EXPECT_FALSE(FanSwitch()->IsItemEnabled());
  EXPECT_NEAR(FanSwitch()->airflowAlpha, 1, 0.02f);

  RunSeconds(9.2f);
  EXPECT_FALSE(IsLit());
  EXPECT_FALSE(FanSwitch()->IsItemEnabled());
  RunSeconds(2);
  EXPECT_TRUE(FanSwitch()->IsItemEnabled());
  EXPECT_FALSE(FanSwitch()->fanInProgress);
  EXPECT_FALSE(FanSwitch()->broken);
  EXPECT_EQ(FanSwitch()->airflowAlpha, 0);
}

// A run is not stored, so a checkpoint written in the middle of one must not keep the switch deaf for good.
TEST_F(FanSwitchTest, ACheckpointWrittenDuringAFanRunGivesTheSwitchBack) {
  Arrive();
  FanSwitch()->FanOn();
  RunSeconds(1);
  ComeBack();
  EXPECT_TRUE(FanSwitch()->IsItemEnabled());
  EXPECT_FALSE(IsLit());
  EXPECT_EQ(FanSwitch()->state, FanState::Off);
  EXPECT_FALSE(FanSwitch()->airflowEnabled);
}

TEST_F(FanSwitchTest, TheFanTurnsTowardsTheSpeedOfItsStateAndNeverBackFromOnePast) {
  struct Case {
    FanState state;
    bool broken;
    float from, after1s;
  };
  const Case cases[] = {
      {FanState::On, false, 0.05f, 0.6f},
      {FanState::On, true, 0.05f, 1.55f},
      {FanState::On, false, 1, 1},
      {FanState::Off, false, 0.6f, 0.04f},
      {FanState::Off, true, 0.6f, 0.1f},
      // What every fade-in of the room sets, also for a broken fan: it stays that slow.
      {FanState::Off, true, 0.05f, 0.05f},
  };
  Arrive();
  const Ref<item_2_04_FanSwitch> fan = FanSwitch();
  for (const Case& c : cases) {
    fan->state = c.state;
    fan->broken = c.broken;
    fan->animations->SetTimeScale(c.from);
    RunSeconds(1);
    EXPECT_NEAR(fan->GetSpeed(), c.after1s, 0.02f) << (c.state == FanState::On ? "on" : "off") << " from " << c.from;
  }
}

}  // namespace
