#pragma once

#include "chapters/chapter.h"

class npc_3_03F_Frog;

// A radish that the tree grows once the dog has peed on it, and that then flies about the pond, its leafy top beating
// like wings. It flees the dog, keeps clear of the others, bounces off the ground, flies back from wherever it leaves
// the field, drowns in the pond, and flies into the frog's mouth when it comes near it. In the closing thought bubble
// it only flies in place.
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

  // Within this of the dog a radish starts fleeing, and beyond the other it lets go.
  static constexpr float kFleeDistance = 3.2f;
  static constexpr float kReleaseDistance = 4;

  // The radishes of the pond, in the order they registered.
  static inline std::vector<Ref<item_3_03F_Radish_A>> radishList;
  // The pond's frog, which eats them.
  static inline Ref<npc_3_03F_Frog> frog;
  // One radish is growing out of the tree.
  static inline bool spawnInProgress = false;

  // Grows from this slot of the tree, 1 to 5.
  int spawnIndex = -1;
  // From the start of growing until it leaves the tree.
  bool isDry = false;

  // The first that is not in use and not growing; none when there is no such radish.
  static Ref<item_3_03F_Radish_A> GetRadish();
  // Seconds for a move there.
  float MoveTime(Vec3 target) const;
  // Whether the point is in the pond; if so its y becomes the water line that a radish sinks to.
  bool IsInWater(Vec3& point) const;

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

  void NotUsed_Enter();
  Sequence Dry_Enter();
  Sequence Dry_Exit();
  void FlyingInPlace_Enter() { Show(); }
  Sequence RandomNewPlace_Enter();
  Sequence Return_Enter();
  void InWater_Enter();
  void Eaten_Enter() { ChangeState(State::NotUsed); }
  Sequence Spited_Enter();

 private:
  Sequence RunAwaySequenceCoroutine(Vec3 target);
  Sequence DrownSequenceCoroutine(Vec3 target);
  Sequence FlyToFrogSequenceCoroutine(Vec3 target);
  Sequence LoopSequenceCoroutine();
  // Each frame: flee, keep apart, bounce, and leave, drown or go to the frog.
  void Fly();
  void TakeNewLook();
  void ShowSplash(bool on);

  Ref<MoveTo> moveTo;
  Ref<AnimationsFramework> splash;
  Vec3 startPosition{};
  Vec3 runAwayTarget{};
  bool onceForget = false;
  // The glide of each frame.
  Vec3 speed{};
  bool runAwayInProgress2 = false;
};
