/*
 * Checks UpThere, which keeps him in place while he is up on something and turns a downward pull
 * of the stick into getting down. The fixture counts the descents, and Watch offers the stick to
 * UpThere once a frame.
 */
#include "core/player/up_there.h"

#include "support/player_test.h"

namespace {

class UpThereTest : public PlayerTest {
 protected:
  UpThereTest() {
    Enter("test_gym");
    TakePad();
  }

  // Counts as it begins, then takes half a second, so the input lock can be seen both during and
  // after it.
  static Sequence GetDown(int* downs) {
    ++*downs;
    co_await Seconds(0.5f);
  }
  // Watches the stick as an item's onLogic would.
  void Watch(float seconds) {
    for (float waited = 0; waited < seconds; waited += Time::kFrame) {
      RunFrames(1);
      upThere.GetDownByStick(*Boy(), [this] { return GetDown(&downs); });
    }
  }

  UpThere upThere;
  int downs = 0;
};

}  // namespace

TEST_F(UpThereTest, TheStickOnlyGetsHimDownOnceForEachPull) {
  const Vec2 start = Place();
  upThere.GoUp();
  PushStick({1, 0});
  Watch(0.5f);
  EXPECT_THAT(Place(), IsNear(start, 0.01f));
  EXPECT_FALSE(IsInputLocked());

  PushStick({0, -1});
  Watch(0.25f);
  EXPECT_TRUE(IsInputLocked());
  Watch(1);
  // The stick has stayed down for over a second, longer than the descent, and still counts once.
  // It must be let go before it can count again.
  EXPECT_EQ(downs, 1);
  EXPECT_FALSE(IsInputLocked());
  PushStick({});
  Watch(0.1f);
  PushStick({0, -1});
  Watch(1);
  EXPECT_EQ(downs, 2);

  // A pull that begins while input is locked is no pull.
  PushStick({});
  Watch(0.1f);
  {
    const InputLock lock;
    PushStick({0, -1});
    Watch(0.2f);
  }
  // The lock is gone but the stick is still down from before, and that must not turn into a pull.
  Watch(0.5f);
  EXPECT_EQ(downs, 2);

  upThere.ComeDown();
  PushStick({1, 0});
  Watch(0.5f);
  // Once he has come down, the same push to the side that did nothing at first makes him walk.
  EXPECT_GT(glm::distance(Place(), start), 0.5f);
}
