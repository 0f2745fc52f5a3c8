/*
 * Keeps what lies in the nest as one of three states, which the hollow reads to choose how an item
 * rolls and what falls out.
 */
#pragma once

#include "chapters/chapter.h"

class item_1_04F_Nest : public AItem {
 public:
  enum class NestState { Empty, Egg, Ball };

  NestState nestState = NestState::Empty;

  void RegisterItem() override;

  bool IsEmpty() const { return nestState == NestState::Empty; }
  bool HasEgg() const { return nestState == NestState::Egg; }

  void OnEmptyNest();
  // Nothing can be pushed through the tree after this.
  void OnEggInNest();
  // Saves the game itself; for the egg, the egg does that.
  void OnBallInNest();

 private:
  void OnSceneStart();
};

inline Ref<item_1_04F_Nest> Nest() { return MainRoom()->Item<item_1_04F_Nest>("Nest"); }
