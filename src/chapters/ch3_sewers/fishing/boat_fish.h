#pragma once

#include <deque>

#include "chapters/chapter.h"

class item_3_03F_Radish_A;

// The rowing boat where the grandfather snores with his rod out and the boy blinks beside him. The worm that drops in
// becomes the bait on the hook, and the fish that bites it sinks the boat.
class item_3_03F_Boat : public AItem {
 public:
  // The splash of the worm landing in the boat.
  Ref<AnimationsFramework> splashAnimatons;
  // The boy blinks while it is set.
  bool idle = true;

  void RegisterItem() override;

  // The worm hits the water beside the boat.
  void SplashEvent();
  // The worm is on the hook; the fish comes for it.
  void CatchEarthoworm();

 private:
  Sequence BlinkSequenceCoroutine();
  Sequence SplashSequenceCoroutine();
  Sequence CatchEarthwormSequenceCoroutine();
};

// The fat fish under the boat. It swims up to every radish that drowns in the pond, eats it, finds it foul and spits
// it out; in the end it bites the worm on the grandfather's hook.
class npc_3_03F_Fish : public AItem {
 public:
  enum class State { Idle, Swim, EatRadish, ReturnToStart, Fished };

  // Where it rests, on its start line.
  Vec3 startPosition{};
  // Drowned radishes waiting to be eaten, the first drowned first.
  std::deque<Ref<item_3_03F_Radish_A>> radishDrown;
  Ref<MoveTo> moveTo;
  // Where it stood when it reached the last radish.
  Vec3 endPosition{};
  // The time of the last swim out, and of the swim back.
  float moveTime = 0;
  // The radish in its mouth.
  Ref<item_3_03F_Radish_A> eatenRadish;

  // A radish has drowned: the fish comes for it after those before it.
  void GoToEatRadish(Ref<item_3_03F_Radish_A> radish);

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

  // Half a second for each unit of the way.
  float MoveTime(Vec3 target) const;
  // Turns to face the point.
  void RotateTowards(Vec3 point);

  void Idle_Update();
  Sequence Swim_Enter();
  Sequence ReturnToStart_Enter();
  Sequence Fished_Enter();

 private:
  // Rises by 2 on the way out (direction 1), and sinks back on the way home (-1).
  Sequence SwimOffsetY(float time, float direction);
  Sequence LoopSequenceCoroutine();
  void EatRadishEvent();
  void SpawnRadishEvent();
  void FishInTheBoat();
  Sequence FishInTheBoatSequenceCoroutine();

  // Once hooked, the fish's errands for radishes end where they stand.
  bool hooked = false;
};
