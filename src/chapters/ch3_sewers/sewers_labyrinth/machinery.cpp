#include "chapters/ch3_sewers/sewers_labyrinth/machinery.h"

#include "chapters/ch3_sewers/larva.h"
#include "core/player/move_head.h"
#include "core/player/move_swim.h"
#include "engine/physics/physics.h"

namespace {

// The hop into the shell and out of it.
constexpr float kHopTime = 0.15f;
constexpr float kHopHeight = 0.75f;

Ref<AnimationsFramework> HeadBody() {
  return Boy()->object->Child("Mesh/skel_3_01_glimkin_head")->Get<AnimationsFramework>();
}

}  // namespace

REGISTER(item_3_01_Clam, AItem);

void item_3_01_Clam::RegisterItem() {
  onTarget.Add(this, [this] { Run(HideSequenceCoroutine()); });
}

// He hops in, the shell shuts over him, and he waits there unseen until the next tap, which he then rolls towards.
Sequence item_3_01_Clam::HideSequenceCoroutine() {
  const Ref<Object> him = Boy()->object;
  const Ref<AnimationsFramework> head = HeadBody();
  const Ref<Body2D> body = him->Get<Body2D>();
  AMoveComponent* const mode = Boy()->MoveSystem();

  Disable();
  std::optional<InputLock> lock;
  lock.emplace();
  item_3_01_Larva::canSeeGlimkin = false;
  hidden = true;
  const float gravity = body->gravityScale;
  animations->Once("action");
  head->Once("clam_jump");
  mode->enabled = false;
  body->gravityScale = 0;
  body->velocity = {};

  const Vec3 start = him->Position();
  co_await Over(kHopTime, [him, head, start](float p) {
    him->SetPosition(start + Vec3(0, kHopHeight * p, 0));
    head->SetAlpha(1 - p);
  });
  co_await Seconds(animations->DurationToAnimationEnd());
  co_await Seconds(head->DurationToAnimationEnd());

  Boy()->Hide();
  head->SetAlpha(1);
  animations->Loop("idle_closed");
  co_await EndOfFrame();
  lock.reset();

  Vec3 pointer = InputManager::mousePosition3D;
  co_await Until([this, &pointer] {
    if (InputManager::clickDown) {
      hidden = false;
      pointer = InputManager::mousePosition3D;
    }
    return !hidden;
  });
  lock.emplace();
  item_3_01_Larva::canSeeGlimkin = true;

  Boy()->Show();
  animations->Once("action");
  head->Once("clam_jump_reverse");
  co_await Over(kHopTime, [him, head, start](float p) {
    him->SetPosition(start + Vec3(0, kHopHeight * (1 - p), 0));
    head->SetAlpha(p);
  });

  Enable();
  mode->enabled = true;
  body->gravityScale = gravity;
  co_await Seconds(head->DurationToAnimationEnd());
  co_await Seconds(animations->DurationToAnimationEnd());
  animations->Loop("idle");
  co_await EndOfFrame();
  lock.reset();
  Boy()->StartMoveSystem(Vec2(pointer));
}

DESCRIBE(item_3_01_SubmarineEngine, AItem) {
  STORED(turnOn);
  FIELD(windPower);
  FIELD(windVector2);
  FIELD(time);
  FIELD(windPowerFish);
  FIELD(windVector2Fish);
  FIELD(timeFish);
  FIELD(windRadius);
}

// The propeller is the engine's own skeleton; the lever has a wrapper of its own.
Ref<AnimationsFramework> item_3_01_SubmarineEngine::Propeller() const { return animations; }
Ref<AnimationsFramework> item_3_01_SubmarineEngine::Lever() const {
  return meshes["skel_3_01_ubot_handle"]->Get<AnimationsFramework>();
}

void item_3_01_SubmarineEngine::RegisterItem() {
  Propeller()->Loop("rotate_slow");
  windAreaHelper = helpers["WindArea"];
  lightManager->StartFear(0.25f, 1, LightManager::kEndless, 2);
  onLogic.Add(this, &item_3_01_SubmarineEngine::Blow);
  onTarget.Add(this, Locked(&item_3_01_SubmarineEngine::OnTargetSequenceCoroutine));
}

void item_3_01_SubmarineEngine::OnDeserialized() { RunRestoring(this, RestoreCoroutine()); }

// Near the propeller, its current takes him, again each time the last push has died away.
void item_3_01_SubmarineEngine::Blow() {
  if (!turnOn || Globals::Vector3DistanceXY(Boy()->object->Position(), windAreaHelper->Position()) >= windRadius)
    return;
  AMoveComponent* const mode = Boy()->MoveSystem();
  if (mode->windForceInProgress) return;
  // The current takes him as he comes, so that the throw is the same however fast he rolled into it, and no walk
  // ordered meanwhile rolls him back once he is down.
  Boy()->object->Get<Body2D>()->velocity = {};
  Run(CarriedByTheCurrent());
  if (mode == &AGlimkin::MoveSwim) {
    mode->StartWindForce(this, windPowerFish, windVector2Fish, timeFish);
  } else {
    mode->StartWindForce(this, windPower, windVector2, time);
  }
}

Sequence item_3_01_SubmarineEngine::CarriedByTheCurrent() {
  const InputLock hold({.taps = false, .walks = true});
  const Ref<Body2D> body = Boy()->object->Get<Body2D>();
  co_await NextFrame();
  co_await While([body] {
    return Boy()->MoveSystem()->windForceInProgress || std::abs(body->velocity.y) > MoveRollComponent::kFallingSpeed;
  });
}

// He leans into the lever until it gives, and the propeller races.
Sequence item_3_01_SubmarineEngine::OnTargetSequenceCoroutine() {
  constexpr float kLean = -0.7f;
  constexpr float kAfterTheLeverGives = 1.5f;
  const Ref<AnimationsFramework> head = HeadBody();
  // He leans into the lever where he stopped, and does not slide on past it into the current.
  Boy()->object->Get<Body2D>()->velocity = {};
  // The lean is given in radians.
  Boy()->object->SetRotation(glm::degrees(kLean));
  Boy()->MoveSystem()->direction = -1;
  head->Once(turnOn ? "lever_use_reverse" : "lever_use");
  co_await Seconds(head->DurationToAnimationEnd() - kAfterTheLeverGives);

  turnOn = !turnOn;
  Propeller()->SetStartPose();
  Lever()->Once(turnOn ? "turn_on" : "idle");
  Propeller()->Loop(turnOn ? "rotate_fast" : "rotate_slow");
  co_await Seconds(kAfterTheLeverGives);

  head->SetStartPose();
  Boy()->MoveSystem()->direction = 1;
  ForgetHint("image_3_01_hint03_turn_on");
  Disable();
}

Sequence item_3_01_SubmarineEngine::RestoreCoroutine() {
  constexpr float kAtOnce = 100;
  constexpr float kRestored = 0.5f;
  Lever()->SetTimeScale(kAtOnce);
  Propeller()->SetTimeScale(kAtOnce);
  Propeller()->SetStartPose();
  Lever()->Once(turnOn ? "turn_on" : "idle");
  Propeller()->Loop(turnOn ? "rotate_fast" : "rotate_slow");
  co_await Seconds(Lever()->DurationToAnimationEnd());
  co_await Seconds(Propeller()->DurationToAnimationEnd());
  Lever()->SetTimeScale(kRestored);
  Propeller()->SetTimeScale(kRestored);
  co_await NextFrame();
}
