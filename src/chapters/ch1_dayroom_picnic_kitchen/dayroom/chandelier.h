#pragma once

#include "chapters/chapter.h"

// His head fits its empty socket. Hanging there he can swing it, and once it has been shaken loose that brings it down
// on a cord that leads out through the ceiling.
class item_1_03_Chandelier : public AItem {
 public:
  enum class State { Idle, IdleShake, BrokenABit, BrokenTotally };

  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;

  void Idle_Enter();
  Sequence IdleShake_Enter();
  void BrokenABit_Enter();
  Sequence BrokenTotally_Enter();

 private:
  friend Description<item_1_03_Chandelier>;

  // In the order of the components of "Collider".
  enum class TapShape { Cord, LooseLamp, FallenLamp, Lamp };
  void SetTappable(std::initializer_list<TapShape> shapes, bool tappable) const;

  Sequence TargetSequenceCoroutine();
  Sequence TwistIn();
  Sequence SwingSequenceCoroutine();
  Sequence HeadlessTakeHeadSequenceCoroutine();
  Sequence Climb();

  bool OnStartMove();
  void WatchStick();
  Sequence PostponeMoveSequenceCoroutine();
  Sequence GetDownAnalog();

  bool glimkinTwisted = false;
  bool postponeMove = false;
  Ref<AItem> postponedTargetItem;
  Ref<AItem> ground;
  // His head hangs in it.
  UpThere headUp_;
};
