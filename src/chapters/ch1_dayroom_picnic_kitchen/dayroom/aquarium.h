#pragma once

#include "chapters/chapter.h"

class npc_1_03_Grandpa;

// It is too big for a pocket: he lugs it across the room in both arms, and empties it over his grandfather.
class item_1_03_Aquarium : public AItem, public ICollectable {
 public:
  void AwakeItem() override;
  void RegisterItem() override;
  void OnTargetCollect() override { RunLocked(TargetSequenceCoroutine()); }
  bool OnUse(Ref<AItem> target) override;

  Sequence UseAquariumOnGrandpaSequenceCoroutine();
  void GreenScreen() { Globals::SetCameraGreen(); }

 private:
  Sequence TargetSequenceCoroutine();
  Sequence WakeUpGrandpaSequenceCoroutine();
  void RaiseMeatface();
  void ShowAquariumOnTheGround();

  Ref<npc_1_03_Grandpa> grandpa;
  Ref<PathObstacle> aquariumObstacle;
};

bool IsHoldingAquarium();
// What he does at a thing that needs his hands while the aquarium is in them.
Sequence RefuseWithFullHands(std::string nextAnimation = "");
