#pragma once

#include <string>

#include "engine/world/object.h"

// On the rolling head: a thud when it lands hard, and no rolling sound while it falls.
class mono_HeadHitGroundObserver : public Component {
 public:
  std::string manualSoundName;

  void PlayHitManual(float volume) const;

  void OnPhysicsStep() override;

 private:
  bool IsRollingInView() const;

  Vec2 velocityOld{};
};
