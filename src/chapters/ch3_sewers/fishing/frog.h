#pragma once

#include "chapters/chapter.h"

class item_3_03F_Radish_A;

// The fat frog that squats over the hole down to the worm's burrow. It eats the radishes that the dog drives to its
// mouth and swells with each; full, a bark makes it fart itself away for good. A bark before that only scares it, or
// makes it fart out what it has eaten. While it is there it kicks the dog out of the shaft under it.
class npc_3_03F_Frog : public AItem {
 public:
  enum class State { Idle, Fart, EatRadish, FartEnd, Stop };

  // How near the mouth a radish must be to be eaten.
  static inline float reachDistance = 4;

  // Eaten since the last fart.
  int radishCount = 0;
  // It has farted itself away.
  bool flyAway = false;
  // A radish is on its way to the mouth; only one comes at a time.
  bool radishFlyToReachHelper = false;

  bool IsFull() const { return radishCount > 3; }
  // Only the tap shape of its size takes taps.
  void UpdateCollider(int n);
  Vec3 MouthPosition() const;

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;

  Sequence Fart_Enter();
  Sequence EatRadish_Enter();
  Sequence Stop_Enter();

 private:
  Sequence FinalFatrSequenceCoroutine();
  Sequence KickMothSequenceCoroutine();
  Sequence LoopSequenceCoroutine();
  void RemoveRadishEvent();
  void KickMothEvent();
  // The first radish at the mouth, in list order.
  Ref<item_3_03F_Radish_A> RadishAtTheMouth() const;

  Ref<item_3_03F_Radish_A> radishToEat;
  std::vector<Ref<Object>> frogCC;
  // Held while the camera looks at the first meal: only the meal's own hold is given back.
  std::optional<InputLock> mealLock;
};

// Under the frog's hole: the frog kicks the dog out of the shaft, and the dog is put behind the ground or in front of
// it as it leaves.
class mono_3_03F_GroundHole : public Component {
 public:
  // The depth of the dog in the burrow, and over the field.
  static constexpr float kBelowZ = 0.2f;
  static constexpr float kAboveZ = -3;
  // Half the width of the shaft.
  static constexpr float kShaft = 0.3f;

  void OnFrame() override;

 private:
  Ref<npc_3_03F_Frog> frog;
  bool inRangeOld = false;
};
