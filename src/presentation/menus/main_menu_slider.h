#pragma once

#include "presentation/menus/main_menu_button.h"

// A slider's track: the box collider beside it.
class MainMenu_SliderArea : public Component {};

// A slider's knob. It is dragged by its own collider, and never leaves the track.
class MainMenu_SliderStub : public MainMenu_Button {
 public:
  Ref<MainMenu_SliderArea> sliderArea;
  float minValue = 0;
  float maxValue = 1;
  Delegate<void(float value)> onStubDragged;

  // The value that it was last dragged to.
  float CurrentValue() const { return currentValue; }
  // Only moves the knob: nobody is told.
  void SetCurrentValue(float value);
  // The value that the knob's place stands for.
  float ShownValue() const;

  void OnPointerDrag() override;

 private:
  struct Travel {
    float minX, maxX;
  };
  Travel GetTravel() const;

  float currentValue = 0;
};
