#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/world/delegate.h"
#include "engine/world/object.h"

class AItem;
class AnimationsFramework;
class Glimkin;

struct WalkOptions {
  bool animationEnabled = true;
  // Whether Glimkin::onStartMove is asked first.
  bool eventOnStartMove = true;
  // Told whether he arrived or found no way. A walk that is stopped or replaced never calls it.
  std::function<void(bool arrived)> arrivedCallback;
};

// One way of getting about. There is one object of each kind (AGlimkin::MoveWalk and its siblings), which drives the
// body that took it last. Ask for walks through Glimkin, which knows when they have to wait.
class AMoveComponent {
 public:
  static constexpr float kKeepSpeed = -1;

  virtual ~AMoveComponent() = default;

  // The body that the pad steered last.
  static inline Ref<Glimkin> actualUsingGK;
  // The stick has pushed him up into a "ColliderAnalogTable" or "ColliderAnalogGlass", or down into a
  // "ColliderAnalogGround" (2D colliders on layer 28), and he has stopped.
  static inline Delegate<> onPadClimbUp;
  static inline Delegate<> onPadClimbDown;

  Ref<Glimkin> glimkin;
  // Whether walks are accepted, and whether the stick moves him. An InputLock can hold either while it lives: ask
  // IsEnabled and StickSteers.
  bool enabled = true;
  bool updateAnalogEnabled = true;

  bool moving = false;
  Vec2 targetPosition{};
  Ref<AItem> targetItem;
  // The carried item that he will use on `targetItem`. While the flag is off, arriving uses nothing.
  Ref<AItem> pinnedItemForUse;
  bool pinnedItemActiveOnReachDestination = true;

  // 1 faces right, -1 left.
  int direction = 1;

  std::string currentMovingAnimationName = "walk";
  std::string defaultMovingAnimationName = "walk";
  // Empty for the setup pose, and for silence.
  std::string idleAnimationName;
  std::string actMoveManualSound;
  // The agent's speed when the mode first took a body.
  float defaultSpeed = kKeepSpeed;
  bool windForceInProgress = false;

  // Takes the body as it stands, and forgets the gait and the sound.
  void StartMoveObserverWithGlimkin(Ref<Glimkin> body);
  void StartMoveObserver(Ref<Object> body);

  void StartMove(Vec2 target, Ref<AItem> item = nullptr, const WalkOptions& options = {});
  void OnDestinationReached();
  void OnDestinationInvalid();

  virtual void UpdateMove() = 0;
  // One frame of pad play.
  virtual void UpdateAnalog() = 0;
  // Gives the body the size and the mirroring that this mode wants.
  virtual void UpdateScale();
  // The wrapper of the skeleton that shows in this mode.
  virtual Ref<AnimationsFramework> GetActiveAnimation() const;
  // Lets the body sink and starts the game over; nothing for a mode that stands on legs.
  virtual void EventDeath() {}

  virtual void FlipX(int facing);
  // Turns him the way he moved since the last step. True when he has turned.
  bool UpdateFlipX();
  bool EnabledFlippingX() const { return enabledFlippingX; }
  void SetEnabledFlippingX(bool flipping);

  // The gait. The speed is always that of Globals::glimkin.
  void ChangeMovingMode(std::string animationName, std::string idleAnimation = "", float speed = kKeepSpeed);
  void ResetMovingMode();
  void SetSpeed(float speed) const;
  void ResetSpeed();
  void SetMoveSound(std::string name);
  void StopMoveSound() const;

  // Stops Globals::glimkin and pushes his rigid body with a force that dies away over `during` seconds.
  void StartWindForce(Ref<Component> host, float windPower, Vec2 windVector, float during);

  bool IsEnabled() const;
  // Whether the stick moves him now.
  bool StickSteers() const;
  // What the pad's action button would pick.
  Ref<AItem> GetNearestItem() const;

 protected:
  // The mode's part of StartMoveObserver and of StartMove, once `glimkin` and the target are set.
  virtual void TakeBody() = 0;
  virtual void SetOff(const WalkOptions& options) = 0;
  virtual bool AcceptsWalks() const { return IsEnabled(); }

  // Asks the protagonist's handlers. A vetoed walk leaves no target behind, or the next tap on it would be ignored.
  bool IsVetoed(const WalkOptions& options);
  // Hands the target to the agent. `comeToRest` runs when the walk ends, before he faces the item.
  void FollowPath(const WalkOptions& options, std::function<void()> comeToRest);
  void TurnTowardsTarget();
  void PlayMoveSound() const;
  void KeepMoveSoundPlaying() const;
  static void SinkAndDie(Ref<Glimkin> body);
  // The wrapper of the child of his "Mesh" that his body names there, or else his own.
  Ref<AnimationsFramework> AnimationsOfMesh(std::string Glimkin::* name) const;

  // Moves the body by the stick, sliding along the edge of the walkable area. No step when it is stuck.
  std::optional<Vec2> StepByStick(Ref<Glimkin> body, Vec2 stick);
  void HighlightNearestItem();
  // The highlighted item, in the frame in which the action button goes down.
  Ref<AItem> ItemPickedByPad() const;
  void AnimatePadMove(bool moved);

  Vec2 position{}, positionOld{};
  bool enabledFlippingX = true;
  bool analogMovedOld = false;

 private:
  bool IsMoveSoundPlaying() const;
  void ActOn(Ref<AItem> item, Ref<AItem> carried);
  Sequence WindForceSequenceCoroutine(Vec2 push, float during);

  int directionOld = 1;
  Ref<AItem> nearestItemAnalog;
};
