/*
 * Keeps the window's idle loop running and plays the bat's flights over it on a second track, from
 * the scene's start or after a restore.
 */
#include "chapters/chapter.h"

// Now and then a bat flaps past, one way and then the other.
class item_0_01_Window : public AItem {
 public:
  float flappyFlyAnimationMinWait = 1, flappyFlyAnimationMaxWait = 8;

  void RegisterItem() override { onSceneStart.Add(this, &item_0_01_Window::StartFlying); }
  void OnDeserialized() override { StartFlying(); }

 private:
  void StartFlying() { flying_ = Run(FlappyFlyCoroutine()); }

  Sequence FlappyFlyCoroutine() {
    animations->LoopFromStartPose("idle");
    for (;;) {
      // Yields the present direction and flips it for the next round: "flappy_random", then
      // "flappy_random2", then the first again.
      const bool toRight = std::exchange(flyToRight, !flyToRight);
      co_await animations->Play(toRight ? "flappy_random" : "flappy_random2", {.track = 1});
      co_await RandomSeconds(flappyFlyAnimationMinWait, flappyFlyAnimationMaxWait);
    }
  }

  bool flyToRight = true;
  SequenceSlot flying_;
};
DESCRIBE(item_0_01_Window, AItem) {
  FIELD(flappyFlyAnimationMinWait);
  FIELD(flappyFlyAnimationMaxWait);
}
