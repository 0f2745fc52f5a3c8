#pragma once

#include "chapters/chapter.h"

// A circle inside the body: the head within it records the place that a restart puts it back on, and saves a
// checkpoint. Its radius is its object's x scale.
class mono_5_05B_Checkpoint : public Component {
 public:
  // Saves under `title`, once the first visit's tour is over, rather than under the object's name.
  bool allowMultipleSave = false;
  std::string title;

  void OnFrame() override;
};

// Circles that forget a hint of the inner list once the head comes within a unit of them.
class mono_5_05B_DreamHintForget1 : public Component {
 public:
  bool once = false;

  void OnFrame() override;
};

class mono_5_05B_DreamHintForget2 : public Component {
 public:
  bool once = false;

  void OnFrame() override;
};
