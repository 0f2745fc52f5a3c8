#include "chapters/chapter.h"

// A heap of muck by the way. He butts it, it slumps, and what is left of a sewer worker shows.
class item_3_01_ShitPlumber : public AItem {
 public:
  enum class State { Shit, Plumber };

  void RegisterItem() override {
    ChangeState(State::Shit);
    onTarget.Add(this, Locked(&item_3_01_ShitPlumber::TargetSequenceCoroutine));
  }

  void Shit_Enter() { animations->Loop("idle"); }
  void Plumber_Enter() {
    animations->Once("hit");
    Disable();
  }

 private:
  void HitEvent() { ChangeState(State::Plumber); }

  Sequence TargetSequenceCoroutine() {
    OnBoyEvent("hit", this, &item_3_01_ShitPlumber::HitEvent);
    co_await BoyPlays("hit");
    Globals::SetAchievement("ACHIEVEMENT_10_PLUMBER_REMAINS");
  }
};
DESCRIBE(item_3_01_ShitPlumber, AItem) { STATES(Shit, Plumber); }
