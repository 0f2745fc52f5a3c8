#pragma once

#include "engine/world/object.h"

// Tells, for one frame, that something has passed its object sideways, and how closely.
class MoveThrough : public Component {
 public:
  // The protagonist unless it is set.
  Ref<Object> objectToObserve;
  float maxDistance = 3;

  bool leftCross = false;
  bool rightCross = false;
  float crossStrenght = 0;

  void OnStart() override;
  void OnFrame() override;

 private:
  float xOld_ = 0;
};

// One link of a swaying weed, which bends aside when its MoveThrough is passed. `i` counts from the root. Each link
// keeps its place on the link below it, so that the weed bends as a whole.
class WeedBone {
 public:
  explicit WeedBone(Ref<Object> bone);

  void UpdateRotation(int i, float time) const;
  void UpdatePosition(int i);

 private:
  float CalculateForce();

  Ref<Object> bone_;
  Ref<MoveThrough> moveThrough;
  // On the link below.
  Vec3 startPosition;
  float forceProgress = -1;
  float push_ = 0;
};
