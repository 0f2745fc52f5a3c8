#pragma once

#include "chapters/chapter.h"

// Grandfather, senseless on the floor, and the thing that rises from him. Whichever state a checkpoint puts him in
// lifts the level's cover.
class npc_1_03_Grandpa : public AItem {
 public:
  enum class State { LayDown, Weird, Disappear };

  Ref<AnimationsFramework> Meatface() const;
  void ShowMeatface(bool shown) const;

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  // The state that he is restored in plays to its end at speed.
  void OnDeserialized() override {
    restoring = true;
    RunRestoring(this, Restored());
  }

  Sequence LayDown_Enter();
  Sequence Weird_Enter();
  void Disappear_Enter();

 private:
  void OnSceneStart();
  void OnTarget();
  Sequence TargetSequenceCoroutine();
  void EndRestoring() { restoring = false; }
  Sequence Restored() {
    co_await While([this] { return restoring; });
  }

  Ref<PathObstacle> grandpaObstacle;
  bool restoring = false;
};
