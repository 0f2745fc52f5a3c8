#pragma once

#include "engine/world/object.h"

class AnimationsFramework;
class Renderer;

// A drop of blood, one of a pool of copies that a level keeps.
class mono_3_03F_Blood : public Component {
 public:
  bool inUse = false;

  // Flies from the helper to about 5.2 units left of it (right, when `dir` is -1) and 8.2 below, and splashes there.
  // The caller runs it.
  Sequence StartBloodingSequenceCoroutine(Ref<Object> bloodHelper, float dir);

  void OnCreate() override;

 private:
  Ref<Renderer> blood;
  Ref<AnimationsFramework> bloodSplash;
};
