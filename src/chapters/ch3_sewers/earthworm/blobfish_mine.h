#pragma once

#include "chapters/chapter.h"

// The droopy blobfish on the silt, which holds a sea mine in its mouth, and the mine, which he kicks on from point to
// point until it flies into the earthworm's eye.

class item_3_04B_Mine : public AItem {
 public:
  enum class State { Disabled, Floating1, Floating2, Floating3, Floating4, FloatingFinal };

  // The blast that the final sequence shows where the mine was.
  static inline Ref<AnimationsFramework> mineExplode;

  // Lodged in the earthworm's eye: the remote can fire it.
  bool canPressPilot = false;
  // He kicks at it while the blobfish still holds it.
  bool tryKickInProgress = false;

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  Sequence Floating1_Enter();
  float CalculateFloatTime(Vec3 target) const;

 private:
  void OnTarget();
  Sequence TryKickSequenceCoroutine();
  Sequence FlyToHelperSequenceCoroutine(std::string helper);
  Sequence FlyToEyeSequenceCoroutine();

  Ref<MoveTo> moveTo;
  Ref<Object> eyeHoleHelper;
};

class npc_3_04B_Blobfish : public AItem {
 public:
  bool eatenRoastedMullusk = false;

  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  void UseMulluskOnMe();
  void UseRoastedMulluskOnMe();

 private:
  void OnLogic();
  void SpawnMineEvent();
  Sequence LoopIdleSequenceCoroutine();
  Sequence ScaredSequenceCoroutine();
  Sequence TargetSequenceCoroutine();
  Sequence UseMulluskSequenceCoroutine();
  Sequence UseRoastedMulluskSequenceCoroutine();
  Sequence ReleaseMineSequenceCoroutine(float delay);
  Sequence RestoreGameSequenceCoroutine();

  Ref<item_3_04B_Mine> mine;
  Ref<AnimationsFramework> animationsBlobfishMine;
  bool scaredInProgress = false;
  bool isDeserializing = false;
  // Once the gift of the mine has begun, nothing scares it until the mine is out of its mouth.
  bool givingMine = false;
};
