#pragma once

#include "chapters/chapter.h"

class mono_3_03F_Urine;

// The pond's edge, where the dog drinks. Every drink is one more radish, at most five, at the next pee.
class item_3_03F_WaterDrink : public AItem {
 public:
  // One more than the drinks since the last pee; 0 after a pee.
  int drinkCount = 1;

  void AwakeItem() override;
  void RegisterItem() override;
  // The end of the pond nearer to where it was tapped.
  Ref<Object> GetStandHelper() override;

 private:
  Sequence TargetSequenceCoroutine();
  void WaterSplashEvent();
  Sequence WaterSplashSequenceCoroutine();
};

// The tree that the dog pees on, which then grows radishes.
class item_3_03F_Tree1 : public AItem {
 public:
  static constexpr int kDrops = 35;

  static inline std::array<Ref<mono_3_03F_Urine>, kDrops> urineList;

  // The first drop that is not in the air; none when all are.
  static Ref<mono_3_03F_Urine> GetUrine();

  void AwakeItem() override;
  void RegisterItem() override;

 private:
  Sequence TargetSequenceCoroutine();
};

// The other tree, which the dog only flies to.
class item_3_03F_Tree2 : public AItem {
 public:
  void RegisterItem() override { Enable(); }
};

// One drop of the dog's stream, from a pool that the first tree keeps.
class mono_3_03F_Urine : public Component {
 public:
  bool inUse = false;

  // Arcs from the helper to about 3 units behind the dog and 4 below, and splashes there. The caller runs it.
  Sequence StartPissSequenceCoroutine(Ref<Object> urineHelper);

  void OnCreate() override;

 private:
  Ref<Renderer> urine;
  Ref<AnimationsFramework> urineSplash;
};
