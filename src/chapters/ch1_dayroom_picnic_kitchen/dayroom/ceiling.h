#pragma once

#include "chapters/chapter.h"

// The piece of ceiling that comes down once the monster has gone, and the hole that it leaves.
class item_1_03_Ceilling : public AItem {
 public:
  enum class State { CeillingOk, CeillingBroken };

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

  void CeillingOk_Enter();
  Sequence CeillingBroken_Enter();

 private:
  Wait Fall();
  Sequence RestoreBrokenCeilling();

  Ref<PathObstacle> ceillingObstacle;
  bool isDeserializing = false;
};
