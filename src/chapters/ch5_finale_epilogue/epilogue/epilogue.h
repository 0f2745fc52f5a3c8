#pragma once

#include <optional>

#include "chapters/chapter.h"

// The family at the table at dawn, the level's entry point. A fresh start shows the kiss first and then the seated
// opening; a checkpoint brings back the table after the rescue, or opens the diary at once when the player left the
// level from it.
class scene_6_01_Main : public CoveredMainScene, public IWalkObserverBlocker {
 public:
  // The grandfather's chair has fallen, and the boy may get down from his seat. Cleared at every seated opening.
  static inline bool canGetDown = false;

  // Around his seat; switched on once he has left it, so that no walk takes him back up.
  Ref<PathObstacle> sitingObstacle;

  bool Blocking() override { return blocking; }

  void AwakeScene() override;
  void OnStart() override;
  void BeginToFadeIn() override;
  void StartNewGame() override;

  // He sits through the grandfather's story until the chair falls, and gets down at the player's first tap.
  Sequence StartSequenceCoroutine();

 private:
  void OpenTheDiaryAtOnce();

  // Walks wait behind this until he has got down from his seat.
  bool blocking = true;
  // The opening's own hold on the input, besides the one that it runs with.
  std::optional<InputLock> seated_;
};

// The close-up of the kiss, shown only when the epilogue starts fresh: in the dark the boy's light rises, the
// grandfather's face peeks out from behind him, smiling, and his light comes on too.
class scene_5_05B_D_Final : public SubGameScene {
 public:
  Ref<AnimationsFramework> animations;
  Ref<LightManager> grandpaLight;
  Ref<LightManager> gkLight;

  void AwakeScene() override;
  void OnStart() override;
  void BeginToFadeIn() override;
  void FadeInCompleted() override;
  void FadeOutCompleted(Ref<SubGameScene> nextScene) override;

  void OnKissStart() { RunLocked(KissSequenceCoroutine()); }

 private:
  Sequence PoseSequenceCoroutine();
  Sequence KissOpeningSequenceCoroutine();
  Sequence KissSequenceCoroutine();

  // Held for the whole visit.
  std::optional<InputLock> watching_;
};

// The grandfather's chair, which falls over as he starts to choke.
class item_6_01_Chair : public AItem {
 public:
  void RegisterItem() override;

 private:
  Sequence LookSequenceCoroutine();
};
