#include "chapters/ch4/strawberries/strawberries.h"

// The moth-dog, asleep on the right pot until the bug's flight startles it over to the left one. A tap on it makes the
// grandfather shout at it, which the child finds very funny.
class npc_4_03F_Devirez : public AItem {
 public:
  void RegisterItem() override {
    animations->Loop("trans_idle");
    onClick.Add(this, Locked(&npc_4_03F_Devirez::ClickSequenceCoroutine));
  }

  // Started by the bug's flight, and run on the bug.
  Sequence FlySequenceCoroutine() {
    const Ref<AItem> leftPot = MainRoom()->Item("HangingPotLeft");
    const Ref<AItem> rightPot = MainRoom()->Item("HangingPotRight");
    co_await Seconds(kStartle);

    rightPot->animations->Once("main_quake");
    float animWait = rightPot->animations->DurationToAnimationEnd();
    const Ref<BoneFollower> follower = object->Get<BoneFollower>();
    follower->SetEnabled(false);
    animations->Loop("trans_fly");
    rightPot->animations->Once("grass_flatten_reverse", 2);
    const float flyTime = kFlyTime;
    Run(MainRoom()->Item<item_4_03F_WateringCan>("WateringCan")->FallSequenceCoroutine(flyTime));
    bool animIdle = false;
    float progress = 0;
    const Ref<Path> path = Path::Named("DevirezPath");
    do {
      animWait -= Time::Delta();
      if (animWait < 0 && !animIdle) {
        animIdle = true;
        rightPot->animations->Loop("main_idle");
      }
      Globals::IncrementProgress(progress, flyTime);
      path->Place(object, progress);
      co_await NextFrame();
    } while (progress < 1);

    // It lands facing the other way, and sits on the left pot from now on.
    animations->SetStartPose();
    animations->Loop("trans_idle");
    const Vec3 scale = object->LocalScale();
    object->SetLocalScale({-scale.x, scale.y, scale.z});
    follower->Bind("skel_4_03F_hanging_pot_left", "helper_moth_left");
    follower->SetEnabled(true);
    follower->Follow();
    leftPot->animations->Once("grass_flatten_idle", 2);
    co_await leftPot->animations->Play("main_quake");
    leftPot->animations->Loop("main_idle");
  }

 private:
  static constexpr float kStartle = 2;
  static constexpr float kFlyTime = 9;

  Sequence ClickSequenceCoroutine() {
    const npc_4_03F_Glimkin::LaughingAlong shout;
    co_await Seconds(0.1f);
    Boy()->StopMove();
    Boy()->animations->Once("shout_moth");
    Say(Boy()->object, "image_4_03F_speak_mind_flowers", 2);
    co_await Seconds(Boy()->animations->DurationToAnimationEnd() - 0.2f);
    co_await MainRoom()->Npc("Glimkin")->animations->Play("play_laugh_grandpa");
    Boy()->animations->SetStartPose();
  }
};
REGISTER(npc_4_03F_Devirez, AItem);

// A glowing beetle on the geranium. Spat at, it flies off out of the glasshouse, and the chain of the memory begins.
class npc_4_03F_LightBug : public AItem {
 public:
  void RegisterItem() override {
    OnBoyEvent("scare_bug", this, &npc_4_03F_LightBug::ScareBugEvent);
    Run(IdleSequenceCoroutine());
    onTarget.Add(this, Locked(&npc_4_03F_LightBug::TargetSequenceCoroutine));
  }

 private:
  static constexpr float kFlyTime = 8;

  Sequence TargetSequenceCoroutine() {
    // Once: the chain of the memory cannot be started twice.
    Disable();
    co_await Boy()->animations->Play("spit_lightbug");
    Boy()->animations->SetStartPose();
  }

  void ScareBugEvent() { Run(FlySequenceCoroutine()); }

  Sequence FlySequenceCoroutine() {
    animations->SetStartPose();
    animations->Loop("fly_loop");
    Run(MainRoom()->Npc<npc_4_03F_Devirez>("Devirez")->FlySequenceCoroutine());
    float progress = 0;
    const Ref<Path> path = Path::Named("LightBugPath");
    while (progress < 1) {
      Globals::IncrementProgress(progress, kFlyTime);
      path->Place(object, progress);
      co_await NextFrame();
    }
    animations->Loop("idle");
  }

  // An idle bug twitches now and then, about once in five seconds.
  Sequence IdleSequenceCoroutine() {
    animations->Loop("idle");
    float time = 0;
    for (;;) {
      time += Time::Delta();
      if (time > 1 && animations->IsPlaying("idle")) {
        time = 0;
        if (Random::Index(100) < 20) {
          co_await animations->Play("idle_twitch");
          if (animations->IsPlaying("idle_twitch")) animations->Loop("idle");
        }
      }
      co_await NextFrame();
    }
  }
};
REGISTER(npc_4_03F_LightBug, AItem);

// The two pots of grass that hang from the roof. The right one sways slower, heavy with the can and the sleeping dog.
class item_4_03F_HangingPotLeft : public AItem {
 public:
  void RegisterItem() override {
    animations->Loop("main_idle");
    animations->Loop("grass_idle", 1);
  }
};
REGISTER(item_4_03F_HangingPotLeft, AItem);

class item_4_03F_HangingPotRight : public AItem {
 public:
  void RegisterItem() override {
    animations->SetTimeScale(0.4f);
    animations->Loop("main_idle");
    animations->Loop("grass_idle", 1);
    // The grass pressed down under the moth-dog.
    animations->Once("grass_flatten_idle", 2);
  }
};
REGISTER(item_4_03F_HangingPotRight, AItem);
