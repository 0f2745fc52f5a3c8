#pragma once

#include "engine/world/component.h"

// Keeps a holder of sounds from being turned or mirrored with the object that it hangs on. It is put upright when
// somebody first reads or writes its place after the late step (Object::OwePlace), so that a holder that nobody hears
// asks nothing of what it hangs on.
class StopRotatingObject : public Component {
 public:
  void OnLateFrame() override;
  void PlaceOwed() override;
  void OnDisable() override;
};
