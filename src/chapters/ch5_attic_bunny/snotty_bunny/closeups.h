#pragma once

#include "chapters/chapter.h"

// The two close-ups of the room: into the first-aid box, where the dog's paw reaches in, and onto the vacuum
// cleaner's panel, under the boy's hand. Both widen his light while they are seen, and give the room back its own.

class scene_5_02_Medkit : public SubGameScene {
 public:
  void BeginToFadeIn() override;
  void FadeOutCompleted(Ref<SubGameScene> nextScene) override;
};

class scene_5_02_Vacuum : public SubGameScene {
 public:
  // The boy's hand in the panel's view, "skel_5_02_B_glimkin". Kept across level loads, and looked up again once the
  // level that it belonged to is gone.
  static Ref<AnimationsFramework> glimkinAnimations;

  // Binds the hand's events to the transistor and the switch.
  void OnStart() override;
  void BeginToFadeIn() override;
  void FadeOutCompleted(Ref<SubGameScene> nextScene) override;
};
