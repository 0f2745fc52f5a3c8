#pragma once

#include "engine/world/object.h"

class AnimationsFramework;

// The flash on an item: plays "animation" of its child "skel_highlight".
class HighlightScript : public Component {
 public:
  bool highlightInProgress = false;

  // Ignored during a flash.
  void StartHighlightOnce();

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  Sequence Flash();
  void SetVisible(bool visible) const;

  Ref<AnimationsFramework> animationsFramework;
};
