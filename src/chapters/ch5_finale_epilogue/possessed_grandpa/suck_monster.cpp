/*
 * Watches the distance from the head to the mouth and, once it is within reach, runs one locked
 * sequence that pulls the head in, hides it and plays the kill. The suckInProgress flag is not
 * cleared here, so it sucks only once. The death itself comes from the "red_screen" animation
 * event.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/suck_monster.h"

namespace {

constexpr float kReach = 0.8f;
constexpr int kSuckTrack = 1;

}  // namespace

void npc_5_05B_A_SuckMonster::RegisterItem() {
  standHelper = helpers["StandHelper"];
  animations->AddEventCallback("red_screen", this, &npc_5_05B_A_SuckMonster::DeathEvent);
  animations->Loop("idle");
  onTarget.Add(this, [] {});
  onLogic.Add(this, &npc_5_05B_A_SuckMonster::OnLogic);
}

void npc_5_05B_A_SuckMonster::OnLogic() {
  if (suckInProgress || !Boy() || Distance(Boy()->object, standHelper) >= kReach) return;
  RunLocked(SuckSequenceCoroutine());
}

void npc_5_05B_A_SuckMonster::DeathEvent() { Boy()->MoveSystem()->EventDeath(); }

// In a straight line to its mouth, whatever he does, then down its throat.
Sequence npc_5_05B_A_SuckMonster::SuckSequenceCoroutine() {
  suckInProgress = true;
  animations->Once("suck", kSuckTrack);
  const Ref<Object> him = Boy()->object;
  const Vec3 start = him->Position();
  // Read after "suck" has started, so the head arrives just as that animation ends.
  const float pull = animations->DurationToAnimationEnd(kSuckTrack);
  for (float elapsed = 0; elapsed < pull; co_await NextFrame()) {
    elapsed += Time::Delta();
    // The helper's place is read each frame, so the path still ends at the mouth if the mouth
    // moves.
    const Vec2 at = Vec2(start) + (elapsed / pull) * (Vec2(standHelper->Position()) - Vec2(start));
    him->SetPosition(Vec3(at, him->Position().z));
  }

  if (const Ref<AnimationsFramework> head = Boy()->ShownAnimations(); head->meshRenderer)
    head->meshRenderer->SetEnabled(false);
  // The hidden head rides on the monster's bone from here on.
  const Ref<BoneFollower> follower = him->Add<BoneFollower>();
  follower->Bind(animations->skeletonAnimation, "glowka");
  follower->Follow();
  co_await animations->Play("kill", {.track = kSuckTrack});
  animations->Once("kill_loop", kSuckTrack);
}

DESCRIBE(npc_5_05B_A_SuckMonster, AItem) {
  FIELD(standHelper);
  FIELD(suckInProgress);
}
