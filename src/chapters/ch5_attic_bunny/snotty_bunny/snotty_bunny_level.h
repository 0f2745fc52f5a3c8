#pragma once

#include "chapters/chapter.h"

// A child's forgotten room under the roof. His head and the winged dog crash in through the round window; the dog
// flies only where there is light, and a stuffed rabbit that lives in a hole in the wall eats whatever comes near.

class npc_5_02_Moths;
class item_5_02_Vacuum;
class item_5_02_Lamp;
class item_5_02_LampSwitch;
class item_5_02_Cables;

// The main subroom: the crash-landing, the room's two phases, the head's and the walking body's, and the dog's last
// flight to its place by the door.
class scene_5_02_Main : public CoveredMainScene {
 public:
  // The head's ground and the room's floor, which his feet take once he has his body.
  Ref<Object> groundColliderUnderFloor, groundColliderRoom;
  // The dog's floor obstacle of the head's phase; those of the walking phase; those that the bunny switches.
  Ref<Object> devirezBottomObstacle, walkingBottomObstacle, walkingTopObstacle, snottyEndingObstacle,
      snottyEatingObstacle;
  // The room's items that the others ask about through the room: the lamp switch's `turnOn`, the cables' `conduct`.
  Ref<npc_5_02_Moths> moths;
  Ref<item_5_02_Vacuum> vacuum;
  Ref<item_5_02_Lamp> lamp;
  Ref<item_5_02_LampSwitch> lampSwitch;
  Ref<item_5_02_Cables> cables;
  // His body, "GlimkinWalking_5_02", kept out of the way until the wind brings the head to it.
  Ref<Object> glimkinWalking;

  void OnStart() override;
  void BeginToFadeIn() override;
  void StartNewGame() override;
  void OnDeserialized() override;

  // The head and the dog crash in through the window, in the dark; it ends with the checkpoint "AfterStart".
  Sequence StartSequenceCoroutine();
  // Started by the bunny's hug: the dog flies, facing left, to its place by the door, and then turns to him.
  Sequence StartDevirezEndingCoroutineSequence();
  // The room's floor becomes his: its taps walk the body, the head's ground and the dog's floor obstacle go, and the
  // bunny can no longer be tapped through its own box.
  void ChangeGroundCollidersToWalking();

 private:
  Ref<Object> FoundUnlessSet(Ref<Object> set, std::string_view name, bool switchedOff);
};
