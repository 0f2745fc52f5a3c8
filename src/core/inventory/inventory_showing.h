#pragma once

#include "engine/world/component.h"

class MainMenu_Button;

// The bar that slides down from the top of the screen with the slots and the menu button. It moves in real time.
class InventoryShowing : public Component {
 public:
  Ref<MainMenu_Button> menuButton;
  Ref<MainMenu_Button> inventoryButton;
  float showingTime = 0.3f;
  float hidingTime = 0.3f;
  float offsetDistance = 0;
  // A release higher than this above the camera leaves the bar open: when it is fully open, and when it is not.
  float mouseTriggerY1 = 0;
  float mouseTriggerY2 = 0;

  // While hidden, no place of the pointer keeps it open.
  void Hide() { forceHidden = true; }
  void Show() { forceHidden = false; }
  void Open();
  void Close() { clickedInventoryButton = false; }
  void HideMenuButton();
  void ShowMenuButton();
  void OnClickedMenuButton();

  // 0 is shut, 1 fully open.
  float GetProgress() const { return progress; }
  // Over the inventory button or the menu button.
  bool IsTouchOver() const;
  // Whether the pointer keeps the bar open.
  bool IsMouseTriggered(bool pinnedAlso) const;

  void OnStart() override;
  void OnFrame() override;

 private:
  void Slide();

  float progress = 0;
  bool forceHidden = false;
  bool clickedInventoryButton = false;
  float lockedFor_ = 0;
};
