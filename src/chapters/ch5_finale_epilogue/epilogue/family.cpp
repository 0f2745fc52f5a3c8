#include "chapters/ch5_finale_epilogue/epilogue/family.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The dog's first bark comes this long after its fear begins, and each later one this long after the last.
constexpr float kFirstBarkLeast = 5, kFirstBarkMost = 15;
constexpr float kNextBarkLeast = 2, kNextBarkMost = 8;

// The eelpout's head looks a little above him, turns no further down than this, and closes this much of the
// remaining angle in a second.
constexpr float kLookAbove = 10;
constexpr float kLowestLook = 238;
constexpr float kTurnSeconds = 0.9f;
constexpr char kLove[] = "love";

// Tapping the dog or the eelpout only walks him up to it.
Sequence NothingMore() { co_await NextFrame(); }

}  // namespace

void npc_6_01_Devirez::RegisterItem() {
  animations->Loop("sit_normal_loop");
  onTarget.Add(this, [this] { RunLocked(NothingMore()); });
}

Sequence npc_6_01_Devirez::ReactionFearSequenceCoroutine() {
  animations->SetStartPose();
  co_await animations->Play("sit_anxious_start");
  animations->SetStartPose();
  animations->Loop("sit_anxious_loop");
  fearInProgress = true;
  float untilBark = Random::Range(kFirstBarkLeast, kFirstBarkMost);
  while (true) {
    untilBark -= Time::Delta();
    if (untilBark < 0) {
      untilBark = Random::Range(kNextBarkLeast, kNextBarkMost);
      animations->SetStartPose();
      co_await animations->Play("sit_bark");
      // A rescue during the bark has put it at ease already.
      if (!fearInProgress) co_return;
      animations->SetStartPose();
      animations->Loop("sit_anxious_loop");
    }
    co_await NextFrame();
    if (!fearInProgress) co_return;
  }
}

Sequence npc_6_01_Devirez::ReactionHappySequenceCoroutine() {
  fearInProgress = false;
  animations->SetStartPose();
  animations->Loop("sit_relief_loop");
  co_await NextFrame();
}

DESCRIBE(npc_6_01_Devirez, AItem) { FIELD(fearInProgress); }

void npc_6_01_Eelpout::RegisterItem() {
  Run(LookSequenceCoroutine());
  onTarget.Add(this, [this] { RunLocked(NothingMore()); });
  onLogic.Add(this, &npc_6_01_Eelpout::LoveLook);
}

Sequence npc_6_01_Eelpout::LookSequenceCoroutine() {
  animations->Loop("idle");
  // Its own head, and not one left over from an earlier load of the level, which starts after it here.
  co_await Until([this] {
    const Ref<Object>& bone = mono_6_01_EelpoutBone::registeredBone;
    return bone && bone->IsWithin(object);
  });
  const Ref<Object> bone = mono_6_01_EelpoutBone::registeredBone;
  float turn = bone->LocalRotation();
  while (true) {
    const Vec2 fromHim = Vec2(bone->Position() - Boy()->object->Position());
    float direction = std::atan2(fromHim.y, fromHim.x);
    if (direction < 0) direction += 2 * std::numbers::pi_v<float>;
    const float target = std::min(direction * 180 / std::numbers::pi_v<float> + 180 - kLookAbove, kLowestLook);
    turn = LerpAngle(turn, target, Time::Delta() / kTurnSeconds);
    bone->SetRotation(turn);
    co_await NextFrame();
  }
}

Sequence npc_6_01_Eelpout::ReactionFearSequenceCoroutine() {
  animations->SetStartPose();
  animations->Loop("worried");
  co_await animations->ToEnd();
}

Sequence npc_6_01_Eelpout::ReactionHappySequenceCoroutine() {
  happyInProgress = true;
  co_await animations->Play("happy_start");
  animations->Loop("happy");
  co_await animations->ToEnd();
}

void npc_6_01_Eelpout::LoveLook() {
  if (!happyInProgress) return;
  const bool onItsSide = Boy()->object->Position().x > helpers["LoveHelper"]->Position().x;
  if (onItsSide == loveOn) return;
  animations->SetSkin(onItsSide ? kLove : "");
  animations->Loop("happy");
  loveOn = onItsSide;
}

void npc_6_01_Eelpout::OnDeserialized() {
  // A checkpoint keeps no skin: it blushes again as it did when the checkpoint was written.
  animations->SetSkin(loveOn ? kLove : "");
  if (happyInProgress) Run(ReactionHappySequenceCoroutine());
}

DESCRIBE(npc_6_01_Eelpout, AItem) {
  STORED(loveOn);
  STORED(happyInProgress);
}

void mono_6_01_EelpoutBone::OnStart() { registeredBone = object; }

REGISTER(mono_6_01_EelpoutBone, Component);
