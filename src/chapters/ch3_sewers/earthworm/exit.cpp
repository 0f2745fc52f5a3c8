#include "chapters/chapter.h"

// The old pipe high in the left wall, the way on out of the cistern once the earthworm is dead. He swims into it, or
// points at it.

namespace {

constexpr char kNextLevel[] = "4_00C_GlasshouseIntro";
constexpr float kHoverReach = 3;
// A hover sends him to the pipe again after this long.
constexpr float kReorderAfter = 1;
constexpr float kLightFade = 1;
constexpr float kHold = 0.4f;

}  // namespace

class item_3_04B_Exit : public AItem {
 public:
  float overTime = 0;

  void RegisterItem() override {
    Disable();
    onTarget.Add(this, &item_3_04B_Exit::Leave);
    onOver.Add(this, &item_3_04B_Exit::OnOver);
  }

 private:
  void OnOver() {
    if (overTime == 0) Boy()->MoveSystem()->StartMove(GetStandPosition());
    overTime += Time::Delta();
    if (overTime > kReorderAfter) overTime = 0;
    if (Distance(Boy()->object, object) < kHoverReach) Leave();
  }

  // Taken once: the swim that a hover ordered arrives after the hover has taken it.
  void Leave() {
    if (std::exchange(leaving, true)) return;
    RunLocked(ExitSequenceCoroutine());
  }

  Sequence ExitSequenceCoroutine() {
    HeadLight()->StartFadeOut(kLightFade, Ease::linear);
    co_await Seconds(kHold);
    ExitToLevel(kNextLevel);
  }

  bool leaving = false;
};
REGISTER(item_3_04B_Exit, AItem);
