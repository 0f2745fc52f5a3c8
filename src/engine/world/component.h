#pragma once

#include "engine/world/ref.h"
#include "engine/world/sequence.h"

class Collider2D;
class Object;
struct Type;
template <class T>
class TypeBuilder;

// The steps that every live component may have each frame, or each physics step.
enum class FrameStep { Physics, Frame, AfterFrame, Animate, LateFrame, Count };

// A behaviour on an object. The engine calls the steps below; an exception ends the one step it was thrown in.
class Component : public Referable {
 public:
  virtual ~Component() = default;

  // Set before the creation step, and so not yet in the constructor.
  Ref<Object> object;

  bool IsEnabled() const { return enabled_; }
  // A disabled component gets no start, frame or physics steps. Its sequences run on.
  void SetEnabled(bool enabled);
  // Enabled, created, and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const { return live_; }

  // Runs the sequence to its first wait, then hosts it until it ends, is stopped, or this object is deactivated or
  // destroyed. It is an error to ask this of an inactive object.
  SequenceHandle Run(Sequence sequence);
  void StopAllSequences();

  // At the end of the frame.
  void Destroy();
  void DestroyNow();

  const Type& GetType() const { return type_ ? *type_ : LookUpType(); }

  // Once, when its object is first active, enabled or not. All objects of the level exist and have their values.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, before its first other step of a frame.
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  // For what moves by itself: after every OnFrame and before the sequences.
  virtual void OnAnimate() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnPause(bool /*paused*/) {}
  // A checkpoint has been restored, and every stored member of the level has its value.
  virtual void OnDeserialized() {}
  // Sets the place that its object owes it (Object::OwePlace).
  virtual void PlaceOwed() {}

  // Sent to the object of the nearest pick collider under the mouse or finger.
  virtual void OnPointerEnter() {}
  virtual void OnPointerOver() {}
  virtual void OnPointerDown() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerExit() {}

  // Sent to the objects of both 2D colliders.
  virtual void OnTriggerEnter(Ref<Collider2D> /*other*/) {}
  virtual void OnTriggerExit(Ref<Collider2D> /*other*/) {}
  virtual void OnCollisionEnter(Ref<Collider2D> /*other*/) {}

 private:
  friend class Object;
  friend class Scheduler;
  friend class World;
  // To learn which steps a class has.
  template <class T>
  friend class TypeBuilder;

  // For StateMachine, whose work must not depend on an override calling its base.
  virtual void AfterFrameStep() {}
  virtual void AfterRestore() {}

  // Runs the creation, enable or disable step that its object's activity now calls for.
  void FollowActivity();
  void RunLastSteps();
  const Type& LookUpType() const;

  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;
  bool dying_ = false;
  int hostedSequences_ = 0;
  // Looked up once: steps of the engine ask for it every frame.
  mutable const Type* type_ = nullptr;
};
