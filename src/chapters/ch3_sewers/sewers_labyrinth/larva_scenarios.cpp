#include "chapters/ch3_sewers/larva.h"

// The two marks of the labyrinth that set its larvae going: one wakes the sleepers of "Group0" as he comes down the
// shaft, and one sets every larva that is awake after him on the last stretch. Each acts once a load, when he first
// comes within the object's own x scale.

namespace {

bool BoyWithinScale(Ref<Object> mark) {
  return Globals::Vector3DistanceXY(mark->Position(), Boy()->object->Position()) < mark->LocalScale().x;
}

}  // namespace

class mono_3_01_AwakeScenario : public Component {
 public:
  bool once = false;
  Ref<Object> group0;
  std::vector<Ref<item_3_01_Larva>> group0larvae;

  void OnStart() override {
    group0 = World::Get("Group0");
    group0larvae = group0->GetAllBelow<item_3_01_Larva>();
    for (const Ref<item_3_01_Larva>& larva : group0larvae) larva->SetEnabled(false);
  }

  void OnFrame() override {
    if (once || !BoyWithinScale(object)) return;
    once = true;
    Run(StartGroup0LarvaeSequenceCoroutine());
  }

 private:
  static constexpr float kOneByOne = 0.1f;

  Sequence StartGroup0LarvaeSequenceCoroutine() {
    for (const Ref<item_3_01_Larva>& larva : group0larvae) {
      larva->SetEnabled(true);
      co_await Seconds(kOneByOne);
    }
  }
};
REGISTER(mono_3_01_AwakeScenario, Component);

class mono_3_01_ChaseScenario : public Component {
 public:
  bool once = false;

  void OnFrame() override {
    if (once || !BoyWithinScale(object)) return;
    once = true;
    for (const Ref<item_3_01_Larva>& larva : item_3_01_Larva::larvae) {
      if (larva && larva->enabledLarva2) Run(larva->FinalChaseSequenceCoroutine());
    }
  }
};
REGISTER(mono_3_01_ChaseScenario, Component);
