#pragma once

#include "engine/world/component.h"

class SubGameScene;

// Makes the protagonist's light follow the pointer in a close-up. It belongs on the subroom's "LightHelper".
class CursorFollower : public Component {
 public:
  // The axes that follow.
  bool x = true, y = true, z = false;

  void OnFrame() override;

 private:
  void Follow(Ref<SubGameScene> scene);

  Ref<SubGameScene> lastScene;
};
