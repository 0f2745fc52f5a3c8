/*
 * Tests the flush once through the boy, who is ordered to pull it before the monster has risen,
 * and once through its shake sequence, run directly on it. Whether it takes taps is read from its
 * enabled flag, which has to come back after both.
 */
#include "chapters/ch2/toilet_room/machinery.h"
#include "chapters/ch2/toilet_room/toilet_test.h"

namespace {

using FlushTest = ToiletTest;

// Before the monster has risen the flush only flushes: it keeps its handle and can be pulled again.
TEST_F(FlushTest, APullBeforeTheRiseBreaksNothing) {
  Arrive();
  Boy()->OrderTo(Flush());
  ASSERT_TRUE(RunUntil([] { return Flush()->animations->IsPlaying("flush_before_deverur"); }));
  Settle();
  EXPECT_FALSE(Flush()->broken);
  EXPECT_TRUE(Flush()->IsItemEnabled());
}

TEST_F(FlushTest, AShakeIsDeafToTapsAndWithoutItsHandleOnceBroken) {
  Arrive();
  for (const bool broken : {false, true}) {
    Flush()->broken = broken;
    // The same name is passed both times; the flush itself turns it into the variant without a
    // handle when it is broken.
    const SequenceHandle shake = Flush()->Run(Flush()->ShakeSequenceCoroutine("shake_big"));
    RunFrames(1);
    EXPECT_TRUE(Flush()->animations->IsPlaying(broken ? "shake_big_no_handle" : "shake_big"));
    EXPECT_FALSE(Flush()->shakeSequenceFinished);
    EXPECT_FALSE(Flush()->IsItemEnabled());
    ASSERT_TRUE(RunUntil([shake] { return !shake.IsRunning(); }));
    EXPECT_TRUE(Flush()->shakeSequenceFinished);
    EXPECT_TRUE(Flush()->IsItemEnabled());
  }
}

}  // namespace
