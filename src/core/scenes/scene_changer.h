#pragma once

#include <string>

#include "engine/world/component.h"

// The only thing in the loading level. By the time it starts, what the last level alone used has been let go of.
class SceneChanger : public Component {
 public:
  static constexpr char kLevel[] = "SceneChanger";

  // The level to go on to.
  static inline std::string changeScene;

  void OnStart() override;
};
