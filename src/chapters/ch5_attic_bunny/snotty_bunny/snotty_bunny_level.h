#pragma once

#include "chapters/chapter.h"

// A child's forgotten room under the roof. His head and the winged dog crash in through the round window; the dog
// flies only where there is light, and a stuffed rabbit that lives in a hole in the wall eats whatever comes near.

// The main subroom: the room's two phases, the head's and the walking body's, and the characters' places.
class scene_5_02_Main : public CoveredMainScene {
 public:
  // The head's ground and the room's floor, which his feet take once he has his body.
  Ref<Object> groundColliderUnderFloor, groundColliderRoom;
  // The dog's floor obstacle of the head's phase; those of the walking phase; those that the bunny switches.
  Ref<Object> devirezBottomObstacle, walkingBottomObstacle, walkingTopObstacle, snottyEndingObstacle,
      snottyEatingObstacle;
  // His body, "GlimkinWalking_5_02", kept out of the way until the wind brings the head to it.
  Ref<Object> glimkinWalking;

  void OnStart() override;
  void BeginToFadeIn() override;
  void StartNewGame() override;

  // The room's floor becomes his: its taps walk the body, the head's ground and the dog's floor obstacle go.
  void ChangeGroundCollidersToWalking();

 private:
  Ref<Object> FoundUnlessSet(Ref<Object> set, std::string_view name, bool switchedOff);
};
