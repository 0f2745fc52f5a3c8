#pragma once

#include <string>
#include <vector>

#include "core/player/glimkin_base.h"

// A component that can hold walks back. See Glimkin::AddBlocker.
class IWalkObserverBlocker {
 public:
  virtual bool Blocking() = 0;

 protected:
  ~IWalkObserverBlocker() = default;
};

// A body that the player steers: the boy, his head, the dog.
//
//   co_await Globals::glimkin->WalkTo(scene->globalHelpers["Doorstep"]);
//   Globals::glimkin->Face(Glimkin::kLeft);
class Glimkin : public AGlimkin {
 public:
  static constexpr int kLeft = -1;
  static constexpr int kRight = 1;

  // Asked once the mode's target is set. The last handler's answer counts, and false cancels the walk. While the agent
  // is off they are called in place of the walk.
  Delegate<bool()> onStartMove;
  // From a longer way he turns back.
  float maxMovingDistance = 50;
  // The mode is updated late in every frame, and not in the physics step.
  bool lateMoveUpdate = false;
  // A body that lets a dream leave his head light as dim as it made it.
  bool keepsLightAfterDream = false;
  // The children of his "Mesh" that show him as a lone head and inside the fish, where his body has them.
  std::string headSkeleton, fishSkeleton;

  bool betterNotInProgress = false;
  // A walk waits for a dream or a blocker. Further requests are dropped meanwhile.
  bool walkInQueue = false;

  // The player's own orders. The entry that is pinned now is used on the item when he gets there, by this walk or by a
  // later one that a level puts in its place, unless the player has given another order by then.
  void OrderTo(Ref<AItem> item);
  void OrderTo(Vec2 point);

  // To an item's stand helper, where its `onTarget` runs; or to a point.
  void StartMoveSystem(Ref<AItem> item);
  void StartMoveSystem(Vec2 point, WalkOptions options = {});
  // The same, ending when he stands again, wherever that is.
  Sequence WalkTo(Ref<AItem> item);
  Sequence WalkTo(Vec2 point, WalkOptions options = {});
  Sequence WalkTo(Ref<Object> place, WalkOptions options = {});
  // Under way, or waiting to set off.
  bool IsWalking() const { return walkInQueue || MoveSystem()->moving; }
  Wait UntilHeStands();

  // He stops, and the body that he shows takes his idle animation, or else the setup pose.
  void StopMove();
  void StopMoveKeepingAnimation();
  // The wrapper of the body that he shows now: his own, or the head or fish that his mode moves in its place.
  Ref<AnimationsFramework> ShownAnimations() const;

  // Walks wait until it has answered false, and it is forgotten then.
  void AddBlocker(IWalkObserverBlocker* blocker);

  int Facing() const { return MoveSystem()->direction; }
  void Face(int direction) const { MoveSystem()->FlipX(direction); }
  void FaceTowards(Ref<Object> other) const { Face(other->Position().x > object->Position().x ? kRight : kLeft); }

  // He refuses, with the input locked. Always true, so that a use handler can end with it.
  bool BetterNot(Ref<AItem> targetItem = nullptr, std::string otherAnimation = "", std::string nextAnim = "");
  // Whether a monster may go for him: not in the middle of a sequence or an action.
  bool CanBeAttacked() const;

  // This body is the protagonist from now on, in place of `previous`, which keeps its place and activity: the tag
  // "Glimkin" passes to it, and its hints, its path agent and its movement are switched on.
  void TakeOverFrom(Ref<Glimkin> previous);

  // What carries his light, and what the camera and his sounds follow.
  Ref<Object> GetHeadHelper() const { return headHelper; }
  // None means his own "Helpers/HeadHelper".
  void UpdateHeadHelper(Ref<Object> helper = nullptr);

  void Hide() const;
  void Show() const;

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;
  void OnDeserialized() override { OnStart(); }

 private:
  friend AMoveComponent;

  struct Errand {
    Ref<AItem> target;
    Ref<AItem> carried;
  };

  Sequence StartMoveSequenceCoroutine(Vec2 standPos, Ref<AItem> item, WalkOptions options);
  Sequence WaitForLeaveToWalk();
  Ref<AItem> CarriedFor(Ref<AItem> item) const { return item && item == errand_.target ? errand_.carried : nullptr; }
  Sequence BetterNotItSequnceCoroutine(Ref<AItem> targetItem, std::string otherAnimation, std::string nextAnim);
  void UpdateMove();
  void CreatePadIcon();
  void UpdatePadIcon() const;
  void TurnLightWithBody() const;

  Errand errand_;
  std::vector<Ref<Component>> blockingQueue;
  Ref<Object> headHelper;
  Ref<Object> actualPinnedUsingPad;
};
