#include "chapters/ch3_sewers/way_out.h"

// The old pipe high in the left wall, the way on out of the cistern once the earthworm is dead. He swims into it, or
// points at it.

namespace {

constexpr char kNextLevel[] = "4_00C_GlasshouseIntro";
constexpr float kLightFade = 1;
constexpr float kHold = 0.4f;

}  // namespace

class item_3_04B_Exit : public SewerWayOut {
 public:
  void RegisterItem() override {
    Disable();
    SewerWayOut::RegisterItem();
  }

 private:
  Sequence ExitSequence() override { return ExitSequenceCoroutine(); }

  Sequence ExitSequenceCoroutine() {
    HeadLight()->StartFadeOut(kLightFade, Ease::linear);
    co_await Seconds(kHold);
    ExitToLevel(kNextLevel);
  }
};
REGISTER(item_3_04B_Exit, AItem);
