#pragma once

#include "engine/world/object.h"

// The higher its object stands on the screen, the deeper it is drawn: local z = local y + `offsetY`.
class itemZ : public Component {
 public:
  // Otherwise the depth is set only at the start.
  bool moveable = false;
  float offsetY = 0;

  void SetZfromY() const;

  void OnStart() override { SetZfromY(); }
  void OnLateFrame() override;
};

// Holds its object at one local depth.
class blockZ : public Component {
 public:
  float z = -3;

  void OnLateFrame() override;
};

// Glues its object to another.
class itemFollow : public Component {
 public:
  Ref<Object> objectToFollow;
  bool followX = true;
  bool followY = true;
  bool followZ = true;
  // Its y counts downwards.
  Vec3 offset{};

  void OnFrame() override;
};
