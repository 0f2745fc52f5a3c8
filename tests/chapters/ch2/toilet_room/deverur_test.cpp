#include "chapters/ch2/toilet_room/deverur.h"

#include "chapters/ch2/toilet_room/machinery.h"
#include "chapters/ch2/toilet_room/toilet_test.h"

namespace {

class DeverurTest : public ToiletTest {
 protected:
  // As at the end of its rise and first scream.
  static void HangFromTheCeiling() {
    Deverur()->Show();
    Deverur()->idle = Deverur()->showed = true;
  }
  static void StandHimAt(float x) { Boy()->object->SetX(x); }
};

// Turned to him on his left, it hangs a little further right, and a checkpoint brings it back to that same place
// however often it is restored.
TEST_F(DeverurTest, ARestoredMonsterHangsWhereItHungWhicheverWayItFaces) {
  Arrive();
  const float drawnX = Deverur()->object->Position().x;
  HangFromTheCeiling();
  StandHimAt(drawnX - 6);
  ASSERT_TRUE(RunUntil([] { return Deverur()->direction == -1; }));
  EXPECT_LT(Deverur()->LocalScaleX(), 0);
  EXPECT_NEAR(Deverur()->object->Position().x, drawnX + 0.38f, 1e-3f);

  for (int restore = 0; restore < 3; ++restore) {
    ComeBack();
    StandHimAt(drawnX - 6);
    RunSeconds(3);
    EXPECT_LT(Deverur()->LocalScaleX(), 0);
    EXPECT_NEAR(Deverur()->object->Position().x, drawnX + 0.38f, 1e-3f) << "after restore " << restore + 1;
  }

  StandHimAt(drawnX + 6);
  ASSERT_TRUE(RunUntil([] { return Deverur()->direction == 1; }));
  EXPECT_GT(Deverur()->LocalScaleX(), 0);
  EXPECT_NEAR(Deverur()->object->Position().x, drawnX, 1e-3f);
}

enum class Machine { Flush, Fan };

struct CutOff {
  const char* name;
  Machine machine;
  // What takes the hurt's place on its track before its life is taken; empty for none.
  const char* cutBy;
};

class DeverurHurtTest : public DeverurTest, public testing::WithParamInterface<CutOff> {
 protected:
  // Starts the attack and returns the hurt that it plays.
  static std::string Attack(Machine machine) {
    if (machine == Machine::Fan) {
      FanSwitch()->RunLocked(Deverur()->FanAttackSequenceCoroutine());
      return "deverur_hurt_fan";
    }
    Deverur()->ConfusedByFreshener();
    RunSeconds(2);
    Flush()->RunLocked(Deverur()->FlushAttackSequenceCoroutine());
    return "deverur_hurt_flush";
  }
};

const CutOff kHurts[] = {
    {"TheFlushTakesALife", Machine::Flush, ""},
    {"TheFanTakesALife", Machine::Fan, ""},
    // A second dance begun just before the pull starts in the hurt's place.
    {"TheFlushTakesItEvenWhenADanceCutsItsHurtOff", Machine::Flush, "deverur_dance_start"},
    // A reach for the shelf during the fan's turn screams over the hurt.
    {"TheFanTakesItEvenWhenAScreamCutsItsHurtOff", Machine::Fan, "bowlbeast_shriek_loop"},
};

TEST_P(DeverurHurtTest, OneLifeGoesWithEachMachine) {
  Arrive();
  HangFromTheCeiling();
  const std::string hurt = Attack(GetParam().machine);
  ASSERT_TRUE(RunUntil([hurt] { return Deverur()->animations->IsPlaying(hurt); }));
  if (*GetParam().cutBy) Deverur()->animations->Loop(GetParam().cutBy);
  ASSERT_TRUE(RunUntil([] { return Deverur()->idle; }));
  RunSeconds(1);
  EXPECT_EQ(Deverur()->lifes, 2);
  EXPECT_EQ(Deverur()->skinName, "mask_broken");
}
INSTANTIATE_TEST_SUITE_P(, DeverurHurtTest, testing::ValuesIn(kHurts), [](const auto& row) { return row.param.name; });

// Without its mask it licks now and then while it idles.
TEST_F(DeverurTest, NakedItShowsItsTongue) {
  Arrive();
  HangFromTheCeiling();
  Deverur()->skinName = "naked";
  EXPECT_TRUE(RunUntil([] { return Deverur()->animations->IsPlaying("deverur_idle_tongue", 2); }, 180));
}

}  // namespace
