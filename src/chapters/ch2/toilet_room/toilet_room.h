#pragma once

// The toilet room: his stomach ache takes him to the bowl, the monster pours out of it onto the ceiling, and the
// room's machinery takes its three lives one by one.

#include "chapters/chapter.h"

class npc_2_04_Deverur;

class scene_2_04_Main : public CoveredMainScene {
 public:
  // Closes the doorway behind him once he has walked in.
  Ref<PathObstacle> doorObstacle;
  // Free play since the last locked sequence, effort or dream: at 60 s the ache comes back.
  float timeInScene = 0;
  Ref<npc_2_04_Deverur> deverur;

  void AwakeScene() override;
  void OnStart() override;
  void OnRestarted() override;
  void BeginToFadeIn() override;
  void StartNewGame() override;
  void Logic() override;

  Sequence StartWalkInSequenceCoroutine();
  Sequence IllSequenceCoroutine();
  // The monster has reached the ceiling: the camera looks up at it for a moment.
  Sequence CameraUpSequenceCoroutine();

 private:
  void WalkedIn(bool arrived);
};

// He came in by it, and it only gives him the ache again. It stands ajar until the doorway closes behind him.
class item_2_04_Door : public AItem {
 public:
  void RegisterItem() override;
  void OnDeserialized() override;
  void Close() { animations->Once("close"); }

 private:
  void OnSceneStart();
};

// The mirror over the basin, the way to the pipes behind the glass.
class item_2_04_Mirror : public AItem {
 public:
  void RegisterItem() override;
  void OnExit();
  Sequence ExitSequenceCoroutine();
};

// A tap on the floor walks him to the point tapped.
class item_2_04_Ground : public AItem {
 public:
  Ref<Object> GetStandHelper() override;
};

// The elbow pipe that the shelf drops, which is missing behind the mirror.
class item_2_04_Pipe : public AItem, public ICollectable {
 public:
  void RegisterItem() override;
  void OnTargetCollect() override;
  bool OnUse(Ref<AItem> target) override;
  void CollectPipe();
  Sequence TargetCollectSequenceCoroutine();
  Sequence UsePipeSequenceCoroutine(Ref<AItem> target);

 private:
  void OnSceneStart();
};

// The bowl that cures him, and out of which the monster rises.
class item_2_04_ToiletBowl : public AItem {
 public:
  enum class ToiletAnimationState { NiceClosed, NiceOpen, BowlbeastComes };

  ToiletAnimationState toiletState = ToiletAnimationState::NiceClosed;

  void RegisterItem() override;
  void OnDeserialized() override;
  Sequence TargetSequenceCoroutine();
  Sequence TargetRestartSequenceCoroutine(Ref<AItem> flush);

 private:
  Sequence RestoreCoroutine();
  void Become(ToiletAnimationState state);
};

// His stomach ache: the farther he walks, the more often he doubles over, until the bowl ends it.
class item_2_04_FartingManager : public AItem {
 public:
  enum class State { Active, Disactivated };

  // Sideways distance walked since the ache began, and his x a frame ago.
  float infinityDistanceGlobal = 0;
  float GlimkinPosXOld = 0;
  // The distance at the last attack, and how far apart they come.
  float startInterval = 16;
  float interval = 8;

  void RegisterItem() override;
  void Active_Enter();
  void Disactivated_Enter();
  Sequence FartLevelUpSequenceCoroutine();

 private:
  void OnLogic();
};
