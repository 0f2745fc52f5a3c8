/*
 * Carries the walk logic that the modes share: StartMove stores a target, the derived mode sets
 * off, the agent follows the path, and the arrival becomes the use of a carried item or a call of
 * the item's `onTarget`. A mode needs a body from StartMoveObserver before it accepts walks.
 * Steering by stick goes past the agent and moves the body directly over the navigation map. The
 * speed and wind helpers work on Globals::glimkin, which need not be the body that this mode
 * drives.
 */
#include "core/player/move_component.h"

#include "core/animation/animations_framework.h"
#include "core/input/cursor_manager.h"
#include "core/input/input_lock.h"
#include "core/input/input_manager.h"
#include "core/input/user_interface_manager.h"
#include "core/items/item.h"
#include "core/player/glimkin.h"
#include "core/player/path_agent.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/navigation/navigation_map.h"
#include "engine/physics/physics.h"
#include "engine/world/raised_flag.h"
#include "engine/world/time.h"
#include "presentation/audio/sound_system.h"

namespace {

constexpr float kNearStandHelper = 0.36f;
constexpr float kSlowestTurningSpeed = 0.01f;
constexpr float kSinkingGravity = 0.1f;
constexpr float kPadHighlight = 0.5f;

Ref<CustomTrekmapAgent> ProtagonistAgent() { return Globals::glimkin ? Globals::glimkin->agent : nullptr; }

bool IsMoving(Ref<Glimkin> body) { return body && body->MoveSystem()->moving; }

// The step itself, or else the least turned of ever shorter steps to either side that ends on the walkable area.
std::optional<Vec2> WalkableStep(NavigationMap& map, Vec2 from, Vec2 step) {
  if (map.IsWalkable(from + step)) return step;
  for (int attempt = 0; attempt < 12; ++attempt) {
    // Over the twelve attempts the length falls from 0.9 to about 0.28 of the step, and the turn
    // grows from 0.1 to 1.42 radians, roughly 6 to 81 degrees. So he slides along an edge but is
    // not sent backwards.
    step *= 0.9f;
    const float turn = glm::degrees(0.1f + 0.12f * static_cast<float>(attempt));
    for (const Vec2 turned : {Rotated(step, turn), Rotated(step, -turn)}) {
      if (map.IsWalkable(from + turned)) return turned;
    }
  }
  return {};
}

}  // namespace

void AMoveComponent::StartMoveObserverWithGlimkin(Ref<Glimkin> body) {
  actualUsingGK = nullptr;
  glimkin = body;
  // The sign of the x scale is the record of his facing: a body mirrored with -1 starts with
  // direction -1.
  FlipX(static_cast<int>(Sign(body->object->LocalScale().x)));
  actMoveManualSound.clear();
  ResetMovingMode();
  StartMoveObserver(body->object);
}

void AMoveComponent::StartMoveObserver(Ref<Object> body) {
  glimkin = body->Get<Glimkin>();
  // Both start equal, so that the distance from where the mode's last body stood does not count as
  // travel and turn him.
  position = positionOld = body->Position();
  TakeBody();
}

void AMoveComponent::StartMove(Vec2 target, Ref<AItem> item, const WalkOptions& options) {
  // A request that is refused here leaves the target of the walk before it untouched.
  if (!glimkin || !AcceptsWalks()) return;
  targetItem = item;
  targetPosition = target;
  pinnedItemForUse = glimkin->CarriedFor(item);
  SetOff(options);
}

bool AMoveComponent::IsEnabled() const { return enabled && !InputLock::WalksHeld(); }

bool AMoveComponent::StickSteers() const { return updateAnalogEnabled && !InputLock::StickHeld(); }

bool AMoveComponent::IsVetoed(const WalkOptions& options) {
  // Remembered because the handlers run inside the next condition and may call StartMove, which
  // replaces `targetItem`.
  const Ref<AItem> asked = targetItem;
  if (!options.eventOnStartMove || !glimkin->onStartMove.HasHandlers() || glimkin->onStartMove()) return false;
  // A handler may have sent him elsewhere in the meantime, and that walk keeps its target.
  if (targetItem == asked) {
    targetItem = nullptr;
    pinnedItemForUse = nullptr;
  }
  return true;
}

void AMoveComponent::FollowPath(const WalkOptions& options, std::function<void()> comeToRest) {
  moving = true;
  // Both functions are captured by value, since `options` is only a reference and the walk
  // outlasts this call. `targetItem` is read at the end of the walk, and the stand's mirroring
  // then overrides the direction he came from.
  glimkin->agent->SetDestination(targetPosition, [this, comeToRest, callback = options.arrivedCallback](bool arrived) {
    comeToRest();
    if (targetItem && targetItem->actStandTransform) {
      FlipX(static_cast<int>(Sign(targetItem->actStandTransform->LocalScale().x)));
    }
    if (callback) callback(arrived);
  });
}

void AMoveComponent::OnDestinationReached() {
  // These three are read first because OnDestinationInvalid clears them. With nothing moving, an
  // arrival counts only in pad play.
  const bool counts = moving || UserInterfaceManager::playerUsingPad;
  const Ref<AItem> item = targetItem;
  const Ref<AItem> carried = pinnedItemForUse;
  // The walk is over before the item hears of it, because its handlers may start the next one.
  OnDestinationInvalid();
  if (counts && item && item->IsItemEnabled()) ActOn(item, carried);
}

void AMoveComponent::OnDestinationInvalid() {
  moving = false;
  targetItem = nullptr;
  pinnedItemForUse = nullptr;
}

// Tries the carried item first. `onTarget` gets its turn only if UseSelectedItem answers false, or
// is skipped because of a drag or because `pinnedItemActiveOnReachDestination` is off.
void AMoveComponent::ActOn(Ref<AItem> item, Ref<AItem> carried) {
  if (pinnedItemActiveOnReachDestination) {
    // The errand is spent once he reaches its item, whether or not the use succeeds.
    if (glimkin->errand_.target == item) glimkin->errand_ = {};
    // What he set out with may have been taken from him on the way.
    if (carried && !carried->IsCarried()) return;
    // What the player drags from the bar while he walks is not his to drop: it goes where the finger lets go of it.
    const bool dragged = !carried && CursorManager::IsDragged();
    if (!dragged && CursorManager::UseSelectedItem(item, carried)) return;
  }
  if (!item->onTarget.HasHandlers()) return;
  if (Globals::glimkin->onTargetOnlyWhenNear) {
    const Ref<Object> stand = item->GetStandHelper();
    // An item without a stand helper counts as too far; a distance of 0.35 is near enough.
    if (!stand || Globals::Vector3DistanceXY(glimkin->object->Position(), stand->Position()) >= kNearStandHelper)
      return;
  }
  // Stopping comes before the handlers, or it would cut off a walk that they start.
  glimkin->StopMove();
  item->onTarget();
  // The handlers may have left the mode without a body, so it is tested again.
  if (glimkin) UpdateScale();
}

void AMoveComponent::UpdateScale() { glimkin->object->SetLocalScale(Vec3(direction, 1, 1)); }

Ref<AnimationsFramework> AMoveComponent::GetActiveAnimation() const { return glimkin ? glimkin->animations : nullptr; }

// A missing name, child or wrapper ends at the body's own animations. A mode without a body
// answers for the protagonist.
Ref<AnimationsFramework> AMoveComponent::AnimationsOfMesh(std::string Glimkin::* name) const {
  const Ref<Glimkin> body = glimkin ? glimkin : Globals::glimkin;
  const std::string& skeleton = (*body).*name;
  const Ref<Object> mesh = skeleton.empty() ? nullptr : body->object->FindChild("Mesh/" + skeleton);
  const Ref<AnimationsFramework> own = mesh ? mesh->Find<AnimationsFramework>() : nullptr;
  return own ? own : body->animations;
}

void AMoveComponent::SinkAndDie(Ref<Glimkin> body) {
  if (body->gameOverCoroutineInProgress) return;
  if (const Ref<Body2D> rigidBody = body->object->Find<Body2D>()) rigidBody->gravityScale = kSinkingGravity;
  body->StartGameOver();
}

void AMoveComponent::FlipX(int facing) { directionOld = std::exchange(direction, facing); }

// A turn made by FlipX is still pending here. After FlipX(-1) from 1, `direction` is -1 and
// `directionOld` 1, so the next call returns true without looking at the travel, and its own FlipX
// levels both at -1. From then on the travel decides.
bool AMoveComponent::UpdateFlipX() {
  if (UserInterfaceManager::playerUsingPad && !IsMoving(Globals::glimkin) && !IsMoving(Globals::devirez)) return false;
  if (direction == directionOld) {
    const float travelled = position.x - positionOld.x;
    // The threshold is a speed, so it scales with the frame: at a delta of 0.02 he must cover more
    // than 0.0002 to turn.
    if (std::abs(travelled) <= Time::Delta() * kSlowestTurningSpeed) return false;
    direction = static_cast<int>(Sign(travelled));
    if (direction == directionOld) return false;
  }
  FlipX(direction);
  return true;
}

// Forgets travel and any pending turn, so that he does not swing round for what happened before
// the switch.
void AMoveComponent::SetEnabledFlippingX(bool flipping) {
  positionOld = position;
  directionOld = direction;
  enabledFlippingX = flipping;
}

void AMoveComponent::TurnTowardsTarget() {
  FlipX(static_cast<int>(Sign(targetPosition.x - glimkin->object->Position().x)));
}

void AMoveComponent::ChangeMovingMode(std::string animationName, std::string idleAnimation, float speed) {
  currentMovingAnimationName = std::move(animationName);
  idleAnimationName = std::move(idleAnimation);
  if (speed != kKeepSpeed) SetSpeed(speed);
}

void AMoveComponent::ResetMovingMode() {
  ChangeMovingMode(defaultMovingAnimationName);
  ResetSpeed();
}

void AMoveComponent::SetSpeed(float speed) const {
  if (const Ref<CustomTrekmapAgent> agent = ProtagonistAgent()) agent->speed = speed;
}

void AMoveComponent::ResetSpeed() {
  const Ref<CustomTrekmapAgent> agent = ProtagonistAgent();
  if (!agent) return;
  // The first call that finds an agent takes its speed as the default, and later calls restore it.
  // With 3 captured, SetSpeed(5) lasts until the next reset brings back 3.
  if (defaultSpeed == kKeepSpeed) defaultSpeed = agent->speed;
  agent->speed = defaultSpeed;
}

void AMoveComponent::SetMoveSound(std::string name) {
  // The old sound must stop before the name changes, because stopping and the playing check both
  // go by the stored name. If nothing plays, the new name is only remembered.
  const bool switches = name != actMoveManualSound && IsMoveSoundPlaying();
  if (switches) StopMoveSound();
  actMoveManualSound = std::move(name);
  if (switches) PlayMoveSound();
}

bool AMoveComponent::IsMoveSoundPlaying() const {
  return !actMoveManualSound.empty() && Globals::soundSystem->IsPlayingManual(actMoveManualSound);
}

void AMoveComponent::PlayMoveSound() const {
  if (!actMoveManualSound.empty()) Globals::soundSystem->PlayManual(actMoveManualSound, glimkin->GetHeadHelper());
}

void AMoveComponent::KeepMoveSoundPlaying() const {
  if (!IsMoveSoundPlaying()) PlayMoveSound();
}

void AMoveComponent::StopMoveSound() const {
  if (!actMoveManualSound.empty()) Globals::soundSystem->StopManual(actMoveManualSound);
}

void AMoveComponent::StartWindForce(Ref<Component> host, float windPower, Vec2 windVector, float during) {
  if (windForceInProgress) return;
  Globals::glimkin->StopMove();
  host->Run(WindForceSequenceCoroutine(windVector * windPower, during));
}

Sequence AMoveComponent::WindForceSequenceCoroutine(Vec2 push, float during) {
  const RaisedFlag blowing(Globals::glimkin, windForceInProgress);
  for (float timeLeft = during; timeLeft > 0;) {
    timeLeft -= Time::Delta();
    // `timeLeft` is both timer and strength: with `during` at 2 the force starts near twice `push`
    // and is down to `push` after a second. A longer gust therefore also starts harder.
    Globals::glimkin->object->Get<Body2D>()->AddForce(push * timeLeft * Time::Delta());
    co_await NextFrame();
  }
}

Ref<AItem> AMoveComponent::GetNearestItem() const {
  Ref<AItem> nearest;
  float best = 1000;
  const auto search = [&](const NameMap<Ref<Object>>& objects, Vec2 from) {
    for (const auto& [name, candidate] : objects) {
      const Ref<AItem> item = candidate ? candidate->Find<AItem>() : nullptr;
      if (!item || !item->IsItemEnabled() || !item->GetStandHelperLow() || item->glimkinToInteract != glimkin) continue;
      const float distance = Globals::Vector3DistanceXY(item->GetStandHelperLow()->Position(), from);
      // `best` carries over from items to npcs, so an npc must be strictly nearer than the best
      // item. Each candidate also has its own reach: one at distance 2 with a limit of 1.5 loses
      // to one at 3 with a limit of 4.
      if (distance >= best || distance >= item->minimalDistanceToSee) continue;
      best = distance;
      nearest = item;
    }
  };
  const bool rolling = actualUsingGK && actualUsingGK->moveTypeEnum == AGlimkin::MoveTypeEnum::Roll;
  search(GameSceneManager::actualSubScene->items, (rolling ? glimkin->GetHeadHelper() : glimkin->object)->Position());
  search(GameSceneManager::actualSubScene->npcs, glimkin->object->Position());
  return nearest;
}

std::optional<Vec2> AMoveComponent::StepByStick(Ref<Glimkin> body, Vec2 stick) {
  const Ref<NavigationMap> map = NavigationMap::Current();
  if (!map) return {};
  const Vec2 from = body->object->Position();
  const std::optional<Vec2> step = WalkableStep(*map, from, stick * body->agent->speed * Time::Delta());
  if (!step) return {};
  // Raised only when a step was found; a stuck body leaves the flag as it was.
  moving = true;
  body->object->SetPosition(from + *step);
  return step;
}

void AMoveComponent::HighlightNearestItem() {
  const Ref<AItem> previous = std::exchange(nearestItemAnalog, GetNearestItem());
  if (previous && previous != nearestItemAnalog) previous->SetMeshColorMultiplier(1);
  if (nearestItemAnalog) nearestItemAnalog->SetMeshColorMultiplier(kPadHighlight);
}

// Relies on the item that HighlightNearestItem stored last, so that has to run first.
Ref<AItem> AMoveComponent::ItemPickedByPad() const { return InputManager::clickDown ? nearestItemAnalog : nullptr; }

void AMoveComponent::AnimatePadMove(bool moved) {
  // Acts only when movement starts or stops; in between, the running animation is left alone.
  if (moved == std::exchange(analogMovedOld, moved)) return;
  const AMoveComponent* mode = Globals::glimkin->MoveSystem();
  const std::string& animation = moved ? mode->currentMovingAnimationName : mode->idleAnimationName;
  if (animation.empty()) {
    mode->GetActiveAnimation()->SetStartPose();
  } else {
    mode->GetActiveAnimation()->Loop(animation);
  }
}
