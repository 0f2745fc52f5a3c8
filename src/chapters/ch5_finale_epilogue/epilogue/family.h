#pragma once

#include "chapters/chapter.h"

// The winged dog on its chair behind the table. It sits at ease until the grandfather chokes, then frets and barks
// now and then until he is saved, and is relieved for good.
class npc_6_01_Devirez : public AItem {
 public:
  // The fear loop runs; the happy reaction ends it.
  bool fearInProgress = false;

  void RegisterItem() override;

  // The grandfather runs these on his own object: the fear when he starts to choke, the relief when he is saved.
  Sequence ReactionFearSequenceCoroutine();
  Sequence ReactionHappySequenceCoroutine();
};

// The eel-like fish in its bowl on the table. Its head turns after the boy all the time; it worries while the
// grandfather chokes, is happy once he is saved, and then blushes while the boy stands on its side of "LoveHelper".
class npc_6_01_Eelpout : public AItem {
 public:
  // The "love" skin shows.
  bool loveOn = false;
  // The happy reaction has begun.
  bool happyInProgress = false;

  void RegisterItem() override;
  void OnDeserialized() override;

  Sequence ReactionFearSequenceCoroutine();
  Sequence ReactionHappySequenceCoroutine();

 private:
  Sequence LookSequenceCoroutine();
  void LoveLook();
};

// On the eelpout's head bone object, a bone handle in override mode: tells the eelpout which bone turns.
class mono_6_01_EelpoutBone : public Component {
 public:
  // The bone of the last of these that started, in this level load or an earlier one.
  static inline Ref<Object> registeredBone;

  void OnStart() override;
};
