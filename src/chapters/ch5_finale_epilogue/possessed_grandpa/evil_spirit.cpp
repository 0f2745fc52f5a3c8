/*
 * Flies a small spirit at the player's figure, first in a fixed spring and then in a slow chase.
 * The chase is split between one sequence that samples the target and one that moves towards it.
 * Both live on chaseInProgress, which OnFrame drops once the head is near.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/evil_spirit.h"

namespace {

Vec3 Flat(Vec3 v) { return {v.x, v.y, 0}; }

}  // namespace

void mono_5_05B_Evil::OnCreate() { animations = object->Child("skel_5_05B_evil")->Get<AnimationsFramework>(); }

void mono_5_05B_Evil::OnStart() { Run(FlySequenceCoroutine()); }

// It springs 6 out towards him in half a second, growing to twice its size; then it creeps after him.
Sequence mono_5_05B_Evil::FlySequenceCoroutine() {
  animations->Loop("simple_mix");
  object->SetLocalScale(Vec3(1));
  const Vec3 start = object->Position();
  const Vec3 direction = Flat(glm::normalize(Globals::glimkin->object->Position() - start));
  float progress = 0;
  bool done = false;
  while (!done) {
    done = progress >= 1;
    if (!done) {
      Globals::IncrementProgress(progress, kSpringSeconds);
      object->SetPosition(start + Eased(Ease::easeOutSine, 0.f, kSpringLength, progress) * direction);
      object->SetLocalScale(Vec3(Eased(Ease::easeInSine, 1.f, 2.f, progress)));
    }
    co_await NextFrame();
  }
  // Raised before the sampling sequence is run, since that one ends at once if it finds the flag
  // down.
  chaseInProgress = true;
  Run(ChaseTargetSequenceCoroutine());
  while (chaseInProgress) {
    const Vec3 toTarget = target - object->Position();
    // Exactly on the target there is no direction, and normalising a zero vector would put NaN
    // into the position.
    if (glm::length(Vec2(toTarget)) > 0) {
      const Vec3 heading = Flat(glm::normalize(toTarget));
      object->SetPosition(object->Position() + heading * Time::Delta() * kChaseSpeed);
    }
    co_await NextFrame();
  }
}

Sequence mono_5_05B_Evil::ChaseTargetSequenceCoroutine() {
  while (chaseInProgress) {
    target = Globals::glimkin->object->Position();
    // Sampled once a second, so between samples it heads for where he was, not where he is.
    co_await Seconds(1);
  }
}

void mono_5_05B_Evil::OnFrame() {
  if (!GameSceneManager::actualSubScene || GameSceneManager::actualSubScene != GameSceneManager::mainScene) {
    object->DestroyNow();
    return;
  }
  if (!chaseInProgress || !Globals::glimkin) return;
  const Vec3 head = Globals::glimkin->GetHeadHelper()->Position();
  if (Globals::Vector3DistanceXY(head, object->Position()) < kCatchDistance) chaseInProgress = false;
}

REGISTER(mono_5_05B_Evil, Component);
