#pragma once

#include <optional>

#include "chapters/chapter.h"

// The grandfather at the family's table, his dentures back. He laughs, speaks, swells and chokes on a bone; the boy
// climbs down and shakes it out of him, or, after a minute of choking, he dies. The bone flies from his mouth onto the
// television's button, and the television leads to the last pictures of the game.

class mono_6_01_Bone;
class npc_6_01_Devirez;
class npc_6_01_Eelpout;

class npc_6_01_Grandpa : public AItem {
 public:
  // Set in the level to follow the boy's wrapper; off but while the two struggle together.
  Ref<AnimationFollower> animationsFollower;
  Ref<mono_6_01_Bone> bone;
  // The rescue attempt that runs, if any.
  SequenceHandle effortCoroutine;
  // Seconds of choking counted towards his death.
  float effortTime = 0;
  bool chokeInProgress = false;
  bool deathInProgress = false;
  // He has been saved. Stored.
  bool standHappy = false;

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

  // From his laugh to his choking, the chair fallen and the family afraid. The seated opening starts it.
  Sequence StartSequenceCoroutine();

  // The rescue's outcomes.
  void Successful();
  void Failure();
  // The boy steps back from him.
  void SuccessfulGKWalkEvent();
  // The dog and the eelpout are glad.
  void HappyAllEvent();

 private:
  Sequence SwellSequenceCoroutine();
  Sequence TapSequenceCoroutine();
  void ArrivedToRescue();
  Sequence SuccessSequenceCoroutine();
  void CountDeath();
  Sequence DeathSequenceCoroutine();
  void DeathEvent();
  Sequence RestoreSequenceCoroutine();
  Ref<npc_6_01_Devirez> Dog() const;
  Ref<npc_6_01_Eelpout> Eelpout() const;

  // Held from his going round to the grandfather until he takes hold, from a failed attempt until he has stepped back,
  // and from the rescue until he is back in his place.
  std::optional<InputLock> rescueLock_;
};

// The bone that the boy shakes out of the grandfather: hidden until it flies, and then lying where it fell.
class mono_6_01_Bone : public Component {
 public:
  Ref<AnimationsFramework> animations;
  // It has flown. Stored.
  bool boneShowed = false;

  void OnCreate() override;
  void OnStart() override;
  void OnDeserialized() override;

  void StartBone();

 private:
  Sequence FlySequenceCoroutine();
  Sequence RestoreSequenceCoroutine();
  void TurnOnTVEvent();
};

// Off and deaf to taps until the bone hits its button; then on, and a tap on it shows the credits.
class item_6_01_TV : public AItem {
 public:
  enum class State { TurnedOff = 0, TurnedOn = 1 };

  void RegisterItem() override;

  void TurnedOff_Enter() { Disable(); }
  void TurnedOn_Enter();

 private:
  Sequence TapSequenceCoroutine();
};
