#pragma once

#include "engine/world/component.h"

class AnimationsFramework;

// While it is enabled, its object repeats every start, stop, pose reset and time scale of another.
class AnimationFollower : public Component {
 public:
  Ref<AnimationsFramework> animationsToFollow;
  // Its own object's, once it has registered.
  Ref<AnimationsFramework> animationsFollowing;

  // Happens by itself in the first frame.
  void RegisterFollower();

  void OnFrame() override;

 private:
  bool registered = false;
};
