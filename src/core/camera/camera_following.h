#pragma once

#include "engine/world/object.h"

// On a subroom, beside its CameraMovement: eases one coordinate of the following offset after the protagonist's head.
// A speed is the share of the remaining way that is covered in a second.
class CameraFollowing : public Component {
 public:
  bool blockFollowing = false;

  void EnableFollowing() { blockFollowing = false; }
  void DisableFollowing() { blockFollowing = true; }
  // Jumps to where following would lead.
  void ResetFollowing();
  void UpdateCameraFollowing();

  void OnStart() override { ResetFollowing(); }

 private:
  virtual float& Offset() const = 0;
  virtual float Target(Vec2 head) const = 0;
  virtual float Speed() const = 0;
};

class CameraFollowingX : public CameraFollowing {
 public:
  // How far the camera goes from its place on a 16:9 screen. A narrower screen widens them.
  float leftMargin = -12;
  float rightMargin = 12;
  // On a screen narrower than 16:9 the camera keeps to the room's right edge and shows more on the left, rather than
  // widening its margins.
  bool keepsRightEdgeOnNarrowScreens = false;
  float followingSpeedX = 0.025f;
  float followingLeverX = 1;
  float offsetX = 0;

  float NarrowPositionX(float px) const;

  void OnCreate() override;

 private:
  float& Offset() const override;
  float Target(Vec2 head) const override;
  float Speed() const override { return followingSpeedX; }
};

// Unlike its twin it takes the head's y as it is in the world, wherever the subroom lies.
class CameraFollowingY : public CameraFollowing {
 public:
  // Despite the names, `topMargin` is the lowest offset and `bottomMargin` the highest.
  float topMargin = -1000;
  float bottomMargin = 1000;
  float followingSpeedY = 0.025f;
  float followingLeverY = 1;
  float followingOffsetY = 0;

  float NarrowPositionY(float py) const;
  // Only notes the offset to ease to, from the present one. No step eases by it, so the camera stays as it is; a level
  // that wants the new offset sets `followingOffsetY` as well.
  void SetTargetFollowingOffsetY(float target);

 private:
  float& Offset() const override;
  float Target(Vec2 head) const override { return NarrowPositionY(head.y); }
  float Speed() const override { return followingSpeedY; }

  float startFollowingOffsetY = 0;
  float targetFollowingOffsetY = 0;
  float progressFollowingOffsetY = 1;
};
