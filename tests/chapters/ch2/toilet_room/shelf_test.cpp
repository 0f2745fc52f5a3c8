/*
 * Breaks the shelf step by step and checks its state, its animations and the pipe, both during
 * play and after a restore. Each test first calls Arrive, then BreakShelf for breaks played to
 * their end, or runs the coroutine itself to look in the middle of one. ComeBack then reloads from
 * a checkpoint made at that moment.
 */
#include "chapters/ch2/mirror/mirror.h"
#include "chapters/ch2/toilet_room/machinery.h"
#include "chapters/ch2/toilet_room/toilet_test.h"

namespace {

class ShelfTest : public ToiletTest {
 protected:
  // Waits on the handle, so it returns when the sequence ends, which can be before the animation
  // it started does. A failed ASSERT here leaves only this helper, not the calling test.
  static void RunToEnd(Ref<Component> host, Sequence sequence) {
    const SequenceHandle run = host->Run(std::move(sequence));
    ASSERT_TRUE(RunUntil([run] { return !run.IsRunning(); }));
  }
  static void BreakShelf(int steps) {
    for (int step = 0; step < steps; ++step) RunToEnd(Shelf(), Shelf()->BreakSequenceCoroutine());
  }
  static Ref<AItem> ElbowPipe() { return MainRoom()->Item("Pipe"); }
};

// The loose shelf swings only once the break that loosened it has been seen, and the scream is not held for it.
TEST_F(ShelfTest, TheShelfSwingsLooseAfterItsFourthBreakAndOnTheSameTrack) {
  Arrive();
  BreakShelf(3);
  const SequenceHandle fourth = Shelf()->Run(Shelf()->BreakSequenceCoroutine());
  // Two frames are enough for the sequence to end, while its animation still plays on track 2.
  RunFrames(2);
  EXPECT_FALSE(fourth.IsRunning());
  EXPECT_TRUE(Shelf()->animations->IsPlaying("4break", 2));
  ASSERT_TRUE(RunUntil([] { return Shelf()->animations->IsPlaying("4break_idle", 2); }));
  EXPECT_EQ(Shelf()->state, 4);

  BreakShelf(1);
  RunSeconds(0.5f);
  EXPECT_TRUE(Shelf()->animations->IsPlaying("5break", 2));
}

TEST_F(ShelfTest, ARestoreShowsTheShelfAsItsBreaksLeftIt) {
  Arrive();
  BreakShelf(4);
  ComeBack();
  EXPECT_EQ(Shelf()->state, 4);
  EXPECT_TRUE(Shelf()->animations->IsPlaying("4break_idle", 2));
  EXPECT_TRUE(Shelf()->animations->Playing(3).empty());

  BreakShelf(1);
  ComeBack();
  EXPECT_EQ(Shelf()->state, item_2_04_Shelf::kFallen);
  EXPECT_FALSE(Shelf()->animations->IsPlaying("4break_idle", 2));
  EXPECT_FALSE(Shelf()->IsItemEnabled());
}

// A checkpoint can be written while the fifth break still falls, before the pipe is out: it must be there after it.
TEST_F(ShelfTest, AShelfRestoredFallenLeavesThePipeOnTheFloorUnlessItWasTaken) {
  Arrive();
  // Hidden first, so that finding it visible later proves that the restore brought it out.
  ElbowPipe()->HideAndDisable();
  BreakShelf(4);
  // Not waited for, unlike in BreakShelf, so the checkpoint falls in mid-break.
  Shelf()->Run(Shelf()->BreakSequenceCoroutine());
  RunFrames(2);
  ASSERT_FALSE(ElbowPipe()->IsItemVisible());
  ComeBack();
  RunSeconds(1);
  EXPECT_TRUE(ElbowPipe()->IsItemVisible());
  EXPECT_TRUE(ElbowPipe()->IsItemEnabled());

  ElbowPipe()->HideAndDisable();
  ElbowPipe()->AddToInventory();
  ComeBack();
  RunSeconds(1);
  EXPECT_TRUE(ElbowPipe()->IsCarried());
  EXPECT_FALSE(ElbowPipe()->IsItemVisible());

  ElbowPipe()->RemoveFromInventory();
  // Now neither carried nor visible, the pipe counts as taken only through this flag.
  Subroom("Subroom_Mirror")->Item<item_2_04A_Pipe>("Pipe")->pipeUsed = true;
  ComeBack();
  RunSeconds(1);
  EXPECT_FALSE(ElbowPipe()->IsItemVisible());
}

}  // namespace
