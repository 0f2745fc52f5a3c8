#pragma once

#include <array>
#include <optional>

#include "core/input/input_lock.h"
#include "core/items/item.h"

template <class T>
struct Description;
struct Sprite;

// Guards the door from the ceiling. Once down it wants three bugs, and the third bursts it.
class npc_1_01_Spider : public AItem {
 public:
  enum class State { Hidden, Hungry, Exploded };

  void AwakeItem() override { Disable(); }
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  // He has reached for the door.
  void SpiderReaction();

  Sequence ThrowBugBeetleSequenceCoroutine() { return ThrowBug("feed_beetle", beetle, &beetleEaten); }
  Sequence ThrowBugFlySequenceCoroutine() { return ThrowBug("feed_fly", fly, &flyEaten); }
  Sequence ThrowBugScolopendraSequenceCoroutine() { return ThrowBug("feed_centipede", scolopendra, &scolopendraEaten); }
  // A bug's use handler: runs its throw, and says so, if the target is the spider.
  static bool Feed(Ref<AItem> target, Sequence (npc_1_01_Spider::*throwBug)());

 private:
  friend Description<npc_1_01_Spider>;

  void OnLogic();
  Sequence Blink();
  Sequence SpiderRunDownSequenceCoroutine();
  Sequence FearSequenceCoroutine();
  void ShowSpiderBubble();
  void FadeInBugs(Ref<Object> hint, float time);
  Sequence ThrowBug(std::string animation, Ref<AItem> bug, bool* eaten);
  Sequence ThrowCommonSequenceCoroutine();
  Sequence Burst();
  Sequence OpenTheDoorSequenceCoroutine();
  Sequence RestoreHungry();
  Vec2 RunAwayPlace() const;

  State state = State::Hidden;
  int eatCount = 0;
  Ref<AItem> beetle, fly, scolopendra;
  bool beetleEaten = false, flyEaten = false, scolopendraEaten = false;
  // Until he has fled to the far side of the room.
  bool fear = false;
  std::optional<InputLock> fearLock_;
  // The pictures in its bubble.
  std::array<Ref<Object>, 3> hints;
};
