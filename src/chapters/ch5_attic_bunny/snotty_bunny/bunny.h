#pragma once

#include "chapters/chapter.h"

// The snotty bunny: a huge stuffed rabbit, burst at the seams and slimed all over, that lives in a hole in the wall.
// It smells his head when it rolls near and eats it at the hole; it comes out after the dog when the dog barks at it
// from afar or flies too near, and eats the dog when it catches it; led past its barrier to the right mound while the
// moths fly into it, it sits there eating them for good. Once he has his body again, it lets itself be hugged.
class npc_5_02_SnottyBunny : public AItem {
 public:
  // From this far the dog barks at it.
  static inline float barkingDistance = 9;

  // It sits at the right mound eating the moths, for the rest of the level.
  bool eatMoths = false;
  // The dog's place to bark from, "StandHelper_SnottyBunny", made at creation.
  Ref<Object> myStandHelper;
  // No moth dream over it.
  bool dontThinkAnymore = false;
  // It has smelled his head and waits in its hole.
  bool snottyPreparedToAttackGK = false;
  // His head went back from its smell, or it goes for his head: a bark does not bring it out meanwhile.
  bool eatGKinProgress = false;
  bool hugEventReceived = false;
  // The hug and the ending that follows it run.
  bool loveInProgress = false;
  // It goes back to its hole.
  bool returningFromFollow = false;
  // The snot bone's turn as the animation left it, while the bunny aims it by hand.
  Vec3 startRotationEuler{};
  // It comes out after the dog.
  bool followingDevirez = false;
  // The snot string turns after the dog.
  bool aiming = false;

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  // He has his body again: from now on he is the one who comes to it, for a hug.
  void ChangeInteractToWalkingGlimkin();

  void HugEvent();
  void AimEvent();
  void RemoveSaltEvent();
  void AddSaltEvent();
  void RemoveDevirezEvent();
  void RemoveGlimkinEvent();
  void HideWalkingGlimkin();
  void ShowWalkingGlimkin();
  // The snot string follows the bunny's hand by hand, and back to its animation.
  void StartOverrideBone();
  void StopOverrideBone();

  Sequence IdleSequenceCoroutine();
  Sequence SmellsGlimkinSequenceCoroutine();
  Sequence BarkAnimationSequenceCoroutine();
  Sequence FollowDevirezSeqienceCoroutine(bool forceAttack);
  Sequence ReturnFromFollowDevirezSeqienceCoroutine(Vec3 startPosition);
  Sequence EatDevirezSequenceCoroutine();
  Sequence EatMothsSequenceCoroutine();
  Sequence HugAnimationSequenceCoroutine();

 private:
  void OnTarget();
  void OnLogic();
  bool OutOfItsHole() const;
  Sequence AttackHeadSequenceCoroutine();
  void AimAt(Vec3 point);
  void LetTheStringGo();

  // Where it sits in its hole.
  Vec3 homePosition_{};
  SequenceHandle returning_;
};

// The bunny's salt cellar, which it puts away and takes out again as it eats.
class mono_5_02_Salt : public Component {
 public:
  static inline Ref<Object> registeredGameObject;

  void OnStart() override { registeredGameObject = object; }
};

// The bone of the bunny's snot string, which the bunny aims at the dog.
class mono_5_02_SnotBone : public Component {
 public:
  static inline Ref<Object> registeredBone;

  void OnCreate() override { registeredBone = object; }
};
