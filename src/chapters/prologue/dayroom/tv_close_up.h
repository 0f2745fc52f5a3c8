#pragma once

#include "chapters/prologue/dayroom/television.h"

class item_0_01A_Button;
class item_0_01A_Movie;
class item_0_01A_Plug;

// Keeps the pressed button, and shows its channel on both screens: the close-up's and the dayroom's.
class struct_0_01A_TVSet {
 public:
  explicit struct_0_01A_TVSet(const SubGameScene& closeUp);

  bool isPluggedIn() const;
  // Starts nothing while the plug is out.
  void restart(Tuning tuning);
  void setButtonPressed(Ref<item_0_01A_Button> button);
  // After the plug has moved.
  void checkPlug();

 private:
  Ref<item_0_01A_Plug> _plug;
  Ref<item_0_01A_Movie> _movie;
  std::vector<Ref<item_0_01A_Button>> _buttons;
  Ref<item_0_01A_Button> currentPressedButton;
};

// From the level's start step on.
struct_0_01A_TVSet& TvSet();
