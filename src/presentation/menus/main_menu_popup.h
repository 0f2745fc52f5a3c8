#pragma once

#include "engine/world/component.h"

// A small picture that pops out of a button while a finger is on it.
class MainMenu_Popup : public Component {
 public:
  float showingTime = 0.2f;

  void ShowPopup() { SetShown(true); }
  void HidePopup() { SetShown(false); }

  void OnStart() override;
  void OnFrame() override;

 private:
  void SetShown(bool shown);

  bool showPopup = false;
  float scale = 0;
  float progress = 0;
};
