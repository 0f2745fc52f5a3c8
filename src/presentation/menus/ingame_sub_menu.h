#pragma once

#include "engine/world/delegate.h"
#include "engine/world/object.h"

class MainMenu_Button;

// Asks whether the saves are really to be deleted. Its children fade in over the menu; "bg" comes first and goes last.
class IngameSubMenu : public Component {
 public:
  Color menuColor;
  float showingTime = 0.2f;
  float hidingTime = 0.2f;
  Ref<MainMenu_Button> backButton;
  Ref<MainMenu_Button> deleteButton;
  bool isVisible = false;
  // It has been dismissed and has faded away.
  Delegate<> onHidden;

  void Open();

  void OnCreate() override;
  void OnStart() override;

 private:
  void OnBackButtonClicked();
  void SetVisible(bool visible);
  void SetCollidersEnabled(bool enabled);
};
