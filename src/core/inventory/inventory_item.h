#pragma once

#include "core/inventory/inventory_item_data.h"
#include "engine/tween/ease.h"
#include "engine/world/component.h"

class SpriteRenderer;

// One slot of the bar. Pressing it pins its entry on the cursor.
class InventoryItem : public Component {
 public:
  enum class State { Nothing, Showing, OverIn, Over, OverOut, Normal, Removing };

  // From one slot to the next.
  static constexpr float width = 2.4f;

  std::shared_ptr<const Sprite> bgSprite, bgSelectedSprite;
  float showingTime = 0.6f;
  float removingTime = 0.3f;
  float overTime = 0.15f;
  Ref<Object> inventoryItemMeshObject;
  State state = State::Nothing;

  void SetIcon(InventoryEntry entry);
  void Unselect();
  // The whole column above its lower edge counts.
  bool IsTouchOver() const;
  // For InventoryManager, once the entry has left the carried list.
  void StartRemoving();
  void RemovingImmediately();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPointerOver() override;

 private:
  void Enter(State next);
  void Resize(float from, float to, Ease ease, float seconds, State next);
  void FadeAway();
  void SetScale(float scale);

  InventoryEntry inventoryItemDataReference;
  Ref<SpriteRenderer> itemRenderer;
  Ref<SpriteRenderer> bgRenderer;
  float progress = 0;
  bool selected = false;
};
