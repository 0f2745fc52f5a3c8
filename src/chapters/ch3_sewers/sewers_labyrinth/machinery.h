#pragma once

#include "chapters/chapter.h"

// A big ribbed clam on the floor of the sewer. He hops in, it shuts over him, and nothing that hunts by sight finds
// him until the player taps again.
class item_3_01_Clam : public AItem {
 public:
  // He is inside.
  bool hidden = false;

  void RegisterItem() override;

 private:
  Sequence HideSequenceCoroutine();
};

// The rusted engine of a sunken boat, its lamp still pulsing. He pulls its lever once, the propeller races, and its
// current throws whatever comes near "WindArea" up and over the wall.
class item_3_01_SubmarineEngine : public AItem {
 public:
  bool turnOn = false;
  // The push on the rolling head, and on the fish: its strength, its way and how long it dies away for.
  float windPower = 5;
  Vec2 windVector2{1, 2};
  float time = 1.5f;
  float windPowerFish = 5;
  Vec2 windVector2Fish{1, 2};
  float timeFish = 1.5f;
  // How near "WindArea" the current takes him.
  float windRadius = 1;
  Ref<Object> windAreaHelper;

  void RegisterItem() override;
  void OnDeserialized() override;

 private:
  void Blow();
  // Holds his walks until the current has set him down.
  Sequence CarriedByTheCurrent();
  Sequence OnTargetSequenceCoroutine();
  Sequence RestoreCoroutine();
  Ref<AnimationsFramework> Propeller() const;
  Ref<AnimationsFramework> Lever() const;
};
