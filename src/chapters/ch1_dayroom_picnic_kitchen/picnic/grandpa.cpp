/*
 * Drives grandfather's round of holding the dog, asking for the ball and throwing the dog. The
 * first scene start runs FirstIdle, which passes into the endless Idle; a restored game goes
 * straight to Idle. canIdle is the switch they share: Talk and a successful throw clear it, and
 * both Idle and the blinking wait for it.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/grandpa.h"

#include "chapters/ch1_dayroom_picnic_kitchen/picnic/bird.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/dog.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/meadow.h"

namespace {

constexpr char kBallBubble[] = "image_1_04F_ball";
constexpr float kTalkTime = 3.5f;

Ref<npc_1_04F_Devirez> Dog() { return MainRoom()->Npc<npc_1_04F_Devirez>(); }

}  // namespace

void npc_1_04F_Grandpa::RegisterItem() {
  onTarget.Add(this, &npc_1_04F_Grandpa::OnTalk);
  onSceneStart.Add(this, &npc_1_04F_Grandpa::OnSceneStart);
}

void npc_1_04F_Grandpa::OnSceneStart() {
  if (!scene->firstTime) return;
  Run(FirstIdle());
  StartBlinking();
}

void npc_1_04F_Grandpa::OnTalk() {
  if (!showBallBubbleInProgress) Run(Talk());
}

void npc_1_04F_Grandpa::StartIdle() {
  Run(Idle());
  StartBlinking();
}

void npc_1_04F_Grandpa::StartBlinking() {
  Run(BlinkWhile(animations, [this] { return canIdle && animations->IsPlaying("dog_hold_idle"); }));
}

void npc_1_04F_Grandpa::HoldDog(std::string_view animation) {
  animations->Once(animation);
  Dog()->animations->Once("hold");
}

void npc_1_04F_Grandpa::ShowBallBubble(float time) {
  // A bubble that is already up is not doubled, but the speaking animation plays either way.
  if (!Globals::bubblesManager->IsBubbleInProgress(kBallBubble)) Say(object, kBallBubble, time);
  HoldDog("speak");
}

Sequence npc_1_04F_Grandpa::FirstIdle() {
  {
    const InputLock lock;
    for (int repetition = 0; repetition < 3; ++repetition) {
      HoldDog();
      co_await animations->ToEnd();
    }
    co_await EndOfFrame();
  }
  ShowBallBubble(kTalkTime);
  co_await animations->ToEnd();
  co_await Idle();
}

Sequence npc_1_04F_Grandpa::Idle() {
  for (;;) {
    co_await Until([this] { return canIdle && animations->Playing().empty(); });
    // Index values 0 to 11 out of 100 make him ask again, about one round in eight; while input is
    // locked he just holds the dog.
    if (!IsInputLocked() && Random::Index(100) < 12) {
      ShowBallBubble(2.5f);
    } else {
      HoldDog();
    }
    co_await animations->ToEnd();
  }
}

Sequence npc_1_04F_Grandpa::Talk() {
  showBallBubbleInProgress = true;
  canIdle = false;
  ShowBallBubble(kTalkTime);
  co_await Seconds(kTalkTime);
  showBallBubbleInProgress = false;

  // The dog may have been thrown meanwhile.
  canIdle = Dog()->skills == npc_1_04F_Devirez::Skills::Low;
  if (canIdle && !animations->IsPlaying("dog_throw")) HoldDog();
}

Sequence npc_1_04F_Grandpa::ThrowDevirez() {
  using enum npc_1_04F_Devirez::Skills;
  // Must come before the choice below: the dog flies well only if the bird is brooding and the
  // well is closed, and otherwise a Low skill leads to the wrong flight.
  if (Bird()->IsBrooding() && !Meadow()->IsWellOpen()) Dog()->skills = High;
  Boy()->animations->Once("ball_throw");
  co_await Seconds(0.4f);
  animations->OnceFromStartPose("dog_throw");
  if (Dog()->skills == Low) co_return Dog()->StartWrongFly();

  // Idle stops for good here. A Talk still running reads the skill at its end, finds High and
  // leaves canIdle false.
  canIdle = false;
  Dog()->StartHappyFly();
  co_await animations->ToEnd();
  BoyLoops("laugh");
}

Sequence npc_1_04F_Grandpa::HappyAndAngry() {
  animations->LoopFromStartPose("happy");
  co_await Seconds(8.2f);
  animations->LoopFromStartPose("suprised");
  co_await Seconds(2.1f);
  animations->LoopFromStartPose("angry");
  animations->Once("angry_movement_only", 1);
}

REGISTER(npc_1_04F_Grandpa, AItem);
