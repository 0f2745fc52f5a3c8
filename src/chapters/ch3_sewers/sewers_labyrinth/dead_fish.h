#pragma once

#include "chapters/chapter.h"

// A dead fish on the rim of the shaft. His head crawls into it, and from then on he swims as the fish, whose mouth
// shows his glowing face. A restore after that makes him the fish again where the checkpoint put him.
class item_3_01_DeadFish : public AItem {
 public:
  // His head is inside. The one thing of the fish that a checkpoint keeps.
  bool isCollected = false;
  // How soon the water stops him once the engine's current has thrown him, as the fish.
  float swimDrag = 2;

  void RegisterItem() override;
  void OnDeserialized() override;

  // Makes him the swimming fish at `gkPos`: the fish's body, its map, its weight in the water, the camera's pace, and
  // the larvae's speed against it.
  void ChangeMovingSystem(Vec3 gkPos);

 private:
  Sequence TargetCollectSequenceCoroutine();
  Sequence CollectBodyLaughSequenceCoroutine();
  Sequence RestoreCoroutine();
};
