#pragma once

#include "engine/world/component.h"

// Keeps a holder of sounds from being turned or mirrored with the object that it hangs on.
class StopRotatingObject : public Component {
 public:
  void OnLateFrame() override;
};
