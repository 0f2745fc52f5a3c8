#pragma once

#include "engine/world/component.h"

// Keeps a slot at its place in the row, which is centred on the bar.
class InventoryItemsPositioning : public Component {
 public:
  // The row has changed: every carried slot glides to its new place.
  static void RearrangeRow();

  void OnStart() override;
  void OnFrame() override;

 private:
  void GlideTo(float x);
  void SetLocalX(float x);

  float progress = 1;
  float startX = 0;
  float targetX = 0;
};
