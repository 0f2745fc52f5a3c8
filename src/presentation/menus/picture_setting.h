#pragma once

// How bright the player wants the picture. The brightness screen and the menu both set it with one slider.
struct PictureSetting {
  // The slider's place; 0 while it has never been moved.
  float brightness = 0;
  float gamma = 1;

  // What is stored, brought into the slider's range.
  static PictureSetting Load(float minValue, float maxValue);
  void Store() const;

  // Shows at once.
  void Set(float value);
  void Apply() const;
};
