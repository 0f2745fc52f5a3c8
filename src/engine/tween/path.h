#pragma once

#include <string>
#include <string_view>

#include "engine/tween/ease.h"
#include "engine/world/object.h"

// A smooth curve through points, found by its object's name. In level data: `FlyPath: {Path: {points: fly_path}}`.
// It is closed when it ends where it starts.
class Path : public Component {
 public:
  Polygon points;  // local

  // Throws when the level has none of that name.
  static Ref<Path> Named(std::string_view name);

  // In the world, at the depth of the path's object. Each stretch between two points takes an equal share of 0..1.
  Vec3 PointAt(float fraction) const;
  float Length() const;
  void Place(Ref<Object> placed, float fraction) const { placed->SetPosition(PointAt(fraction)); }
};

struct PathMove {
  float seconds = 1;
  Ease ease = Ease::linear;
  // Sent when the move is over: to `target`, or else to the object that moved.
  std::string message;
  Ref<Object> target;
};

namespace Tween {

void MoveAlong(Ref<Object> moved, Ref<Path> path, PathMove move);
// Ends the object's moves where they are, without their messages.
void Stop(Ref<Object> moved);

}  // namespace Tween
