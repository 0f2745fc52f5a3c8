#pragma once

#include "chapters/chapter.h"

// A radish that the tree grows once the dog has peed on it, and that then flies about the pond.
class item_3_03F_Radish_A : public AItem {
 public:
  enum class State {
    NotUsed,
    Dry,
    Flying,
    FlyingInPlace,
    RandomNewPlace,
    Return,
    InWater,
    EatInProgress,
    Eaten,
    Spited
  };

  // The radishes of the pond, in the order they registered.
  static inline std::vector<Ref<item_3_03F_Radish_A>> radishList;
  // One radish is growing out of the tree.
  static inline bool spawnInProgress = false;

  // Grows from this slot of the tree, 1 to 5.
  int spawnIndex = -1;
  // From the start of growing until it leaves the tree.
  bool isDry = false;

  // The first that is not in use and not growing; none when there is no such radish.
  static Ref<item_3_03F_Radish_A> GetRadish();

  void AwakeItem() override;
  void RegisterItem() override;

  void NotUsed_Enter() { Hide(); }
};
