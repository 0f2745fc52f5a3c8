#pragma once

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/kitchen.h"

// At each of the chicken's stamps the camera trembles, and the items near it that are tagged "Quake" rattle.
class mono_1_05B_QuakeManager : public Component {
 public:
  static void InitQuakeList();
  static void StartQuake();

  void OnStart() override { InitQuakeList(); }

 private:
  static inline std::vector<Ref<AnimationsFramework>> quakeList;
};
