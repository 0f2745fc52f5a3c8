/*
 * Takes the body out of the hands of its agent and depth component and runs it to and fro by
 * setting its position each frame. Stretches of random length and direction follow one another,
 * and the two barriers turn it back. The withoutHead flag is saved, so a restore starts the run
 * again.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/no_head_run.h"

#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "core/items/placement.h"

void mono_5_05B_NoHeadRun::FindParts() {
  const Ref<SubGameScene> room = GameSceneManager::mainScene;
  barrierLeft = room->Helper("BodyRunningBarrierLeft");
  barrierRight = room->Helper("BodyRunningBarrierRight");
  glimkin = object->Get<Glimkin>();
}

void mono_5_05B_NoHeadRun::OnStart() { FindParts(); }

void mono_5_05B_NoHeadRun::OnDeserialized() {
  if (withoutHead) StartNoHeadRunning();
}

// Once only: the grandfather's restore and the body's own both ask for it after a load.
void mono_5_05B_NoHeadRun::StartNoHeadRunning() {
  withoutHead = true;
  if (running.IsRunning()) return;
  running = Run(NoHeadSequenceCoroutine());
}

void mono_5_05B_NoHeadRun::NoHeadRun() {
  time = Random::Range(1, 2);
  direction = Random::Value() < 0.5f ? -1 : 1;
}

Sequence mono_5_05B_NoHeadRun::NoHeadSequenceCoroutine() {
  if (const Ref<itemZ> depth = object->Find<itemZ>()) depth->SetEnabled(false);
  object->SetPosition(Vec2(GameSceneManager::mainScene->Helper("NoHeadRunHelper")->Position()));
  const Vec3 base = Globals::Vector3WithZ(object->LocalPosition(), kHeldLocalZ);
  Vec3 offset{};
  co_await NextFrame();

  while (Globals::glimkin && Globals::glimkin->object->name == scene_5_05B_Main::kWalkingBody) co_await NextFrame();

  // Looked up again because a run begun by a restore must not depend on OnStart having come first.
  FindParts();
  glimkin->agent->SetEnabled(false);
  glimkin->animations->Loop("no_head_run");
  bool bounced = false;
  NoHeadRun();
  for (;;) {
    const float step = Time::Delta();
    time -= step;
    const float x = object->Position().x;
    // One turn per stretch. The body is still past the barrier on the next frame, and without the
    // flag it would flip back and forth there instead of running away from it.
    if (!bounced && (x > barrierRight->Position().x || x < barrierLeft->Position().x)) {
      direction = -direction;
      bounced = true;
    }
    if (time < 0) {
      NoHeadRun();
      bounced = false;
    }
    offset.x += static_cast<float>(direction) * kSpeed * step;
    object->SetLocalPosition({base.x + offset.x, kHeldLocalY, base.z + offset.z});
    glimkin->MoveSystem()->FlipX(direction);
    co_await NextFrame();
  }
}

DESCRIBE(mono_5_05B_NoHeadRun, Component) { FIELD(withoutHead); }
