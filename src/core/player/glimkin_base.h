#pragma once

#include "core/player/effort.h"
#include "core/player/move_component.h"

class CustomTrekmapAgent;
class DreamHintManager;
class LightManager;
class MoveFlyComponent;
class MoveRollComponent;
class MoveSpiderComponent;
class MoveSwimComponent;
class MoveVomitComponent;
class MoveWalkComponent;

// What every body of the protagonist has: a way of moving, a way of struggling, and a death.
class AGlimkin : public Component {
 public:
  enum class MoveTypeEnum { Walk, Roll, Swim, Fly, Vomit, Spider };

  // Shared by all bodies. The creation of a body renews them, but for one that is driving another body.
  static MoveWalkComponent MoveWalk;
  static MoveRollComponent MoveRoll;
  static MoveSwimComponent MoveSwim;
  static MoveFlyComponent MoveFly;
  static MoveVomitComponent MoveVomit;
  static MoveSpiderComponent MoveSpider;

  Ref<AnimationsFramework> animations;
  Ref<CustomTrekmapAgent> agent;
  Ref<DreamHintManager> dreamHints;
  Ref<LightManager> lightManager;
  Ref<LightManager> fakeLightManager;

  bool dead = false;
  bool gameOverCoroutineInProgress = false;
  // Something has gone for him that he cannot escape, though he is not dead yet. What goes for him sets it.
  bool doomed = false;
  // Arriving runs an item's `onTarget` only right at its stand helper.
  bool onTargetOnlyWhenNear = false;
  MoveTypeEnum moveTypeEnum = MoveTypeEnum::Walk;

  // Presses are being counted, and the level that they have reached.
  bool effort = false;
  float effortValue = 0;
  // As the struggle that runs, or ran last, was given it.
  float fraction = 0;

  // From the moment that his death is certain until the level is loaded again.
  bool IsDoomed() const { return dead || doomed || gameOverCoroutineInProgress; }
  // The mode of `moveTypeEnum`. Never null.
  AMoveComponent* MoveSystem() const;
  // The head alone goes where physics takes it, and not along a path.
  bool IsLoneHead() const { return moveTypeEnum == MoveTypeEnum::Roll || moveTypeEnum == MoveTypeEnum::Vomit; }
  // Sets the type and lets its mode take this body.
  void SwitchMode(MoveTypeEnum type);

  // Turns the picture red and locks the input; from a second later a press restarts the level. Only the first call
  // acts. The death is registered under the name of what killed him, or, without one, under the animation that he
  // started last.
  Sequence StartGameOverSequenceCoroutine(std::string deathName = {});
  // The same, for a caller that does not wait.
  void StartGameOver(std::string deathName = {});

  // Ends once `Successful` or `Failure` has run. The caller locks the input.
  Sequence StartEffortSequenceCoroutine(Effort terms);
  // Breaks the struggle off without either action, and stops the sequence that waits for it.
  void StopEffortCoroutine(const SequenceHandle& waiting = {});
  // Ends after a quarter of a second without a press.
  static Sequence WaitForNotMushing();

 protected:
  void RenewModes() const;

 private:
  enum class Turn { Rise, Fall };

  void BeginGameOver(std::string_view deathName) const;
  Sequence Struggle(Effort terms);
  Sequence StartEffortClickingMechanicSequenceCoroutine();
  Sequence HoldStageByPointer(const Effort* terms, int stage, Turn* turn);
  Sequence HoldStageByPad(const Effort* terms, Turn* turn);
  void EndEffort();

  SequenceSlot struggle_;
  SequenceSlot pressCounting_;
  float clickStrength = 0;
  int clickCounter = 0;
  float effortTimeLeft_ = 0;
};

// `co_await EndsWhenHeDies();` ends the sequence at the first wait or call from which it comes back with him doomed, as
// a `co_return` there would: what it was to do after that would only disturb his death.
EndsWhen EndsWhenHeDies();
