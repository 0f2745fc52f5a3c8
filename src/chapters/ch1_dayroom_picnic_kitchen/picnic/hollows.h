#pragma once

#include "chapters/chapter.h"

// Where he pushes things into the tree.
class item_1_04F_Hollow : public AItem {
 public:
  int lookCount = 0;

  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  // The stick, or the egg while the bees are out.
  InventoryEntry AutoPinningItem() override;

 private:
  Sequence LookInside();
};

// Where they come out again, above the bird's branch. Its puppet shows them, and whatever falls from the nest.
class item_1_04F_UpperHollow : public AItem {
 public:
  void RegisterItem() override;

  void StartHeadAnimation() { RunLocked(HeadAnimationSequenceCoroutine()); }
  // Empties the nest onto the grass.
  void SpillNest();
  bool IsRolling() const;

 private:
  Sequence HeadAnimationSequenceCoroutine();
};

inline Ref<item_1_04F_UpperHollow> UpperHollow() { return MainRoom()->Item<item_1_04F_UpperHollow>("UpperHollow"); }

// The egg and the ball. Pushed through the tree, they roll along the branch: into the nest if the bird bends it right
// down, and otherwise back into his hands.
class RollingItem : public AItem, public ICollectable {
 public:
  void RegisterItem() override;

 protected:
  // `word` is what the animations and their events call it.
  explicit RollingItem(std::string word) : word_(std::move(word)) {}

  Sequence PushIntoHollow();
  void LeaveInventoryAtOnce();
  virtual Sequence ComeToRestInNest() = 0;
  virtual void OnFallFromTheNest();

 private:
  Sequence RollAlongBranch();
  void OnFallFromTheBranch();
  void Land();

  std::string word_;
};
