#pragma once

#include "engine/world/component.h"

class SubGameScene;

// Makes the protagonist's light follow the pointer in a close-up. It belongs on the subroom's "LightHelper".
class CursorFollower : public Component {
 public:
  // The axes that follow.
  bool x = true, y = true, z = false;

  void OnFrame() override;

 protected:
  // How much larger his light is in this subroom.
  virtual float LightScale() const { return 1.5f; }
  // Every frame in which its subroom is current and the pointer is on no button.
  virtual void Follow(Ref<SubGameScene> scene);

  // The subroom that was current a frame ago.
  Ref<SubGameScene> lastScene;
};
