#include "chapters/ch3_sewers/earthworm/earthworm_level.h"
#include "chapters/ch3_sewers/earthworm/eelpout.h"

// The bath plug on its chain, low in the corner, that stops the eelpout's hole. He takes the chain in his mouth and
// pulls, and the plug follows his struggle until it pops out.

namespace {

void SetHeadLightVolume(bool on) {
  if (HeadLight() && HeadLight()->vLight) HeadLight()->vLight->SetEnabled(on);
}

}  // namespace

class item_3_04B_Plug : public AItem {
 public:
  bool opened = false;

  void AwakeItem() override { animationsFollower = object->Get<AnimationFollower>(); }

  void RegisterItem() override {
    animations->Loop("idle");
    onTarget.Add(this, Locked(&item_3_04B_Plug::TargetSequenceCoroutine));
  }

  void OnDeserialized() override {
    if (opened) animations->Loop("unplugged_loop");
  }

 private:
  Sequence TargetSequenceCoroutine() {
    co_await animations->ToEnd();
    animationsFollower->SetEnabled(true);
    RunLocked(Boy()->StartEffortSequenceCoroutine({.anim = "effort_bath_plug",
                                                   .startStage = 0,
                                                   .stages = 3,
                                                   .Successful = [this] { Successful(); },
                                                   .Failure = [this] { Failure(); },
                                                   .clickMin = 15,
                                                   .timeLimitPositive = true,
                                                   .startLevel = 0.1f,
                                                   .clickStrength = 0.08f,
                                                   .timeLimit = 10,
                                                   .startPose = false}));
  }

  void Failure() {
    animationsFollower->SetEnabled(false);
    Boy()->animations->SetStartPose();
    animations->Loop("idle");
  }

  void Successful() {
    SetHeadLightVolume(false);
    animationsFollower->SetEnabled(false);
    RunLocked(SuccessfulSequenceCoroutine());
  }

  // The plug pops out, the eelpout comes out of the hole behind it, and he tumbles back laughing.
  Sequence SuccessfulSequenceCoroutine() {
    Disable();
    animations->Loop("unplugged_loop");
    scene->Npc<npc_3_04B_Eelpout>("Eelpout")->EelpoutComes(false);

    Boy()->animations->SetStartPose();
    Boy()->object->SetPosition(Vec2(scene->Helper("UnpluggedHelper")->Position()));
    Boy()->Face(Glimkin::kRight);
    if (InLarvaDeath()) co_return;
    co_await Boy()->animations->Play("laugh");
    if (InLarvaDeath()) co_return;
    Boy()->animations->SetStartPose();
    opened = true;
    SetHeadLightVolume(true);
  }

  Ref<AnimationFollower> animationsFollower;
};

DESCRIBE(item_3_04B_Plug, AItem) { STORED(opened); }
