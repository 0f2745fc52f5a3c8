#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/world/object.h"

// A smooth curve through points, found by its object's name. In level data: `FlyPath: {Path: {points: fly_path}}`.
// It is closed when it ends where it starts.
class Path : public Component {
 public:
  Polygon points;  // local
  // A fraction is a share of the curve's length, so that what moves along it keeps one pace, rather than an equal
  // share for each stretch between two points. In level data: `path: bug_flight, Path: {byLength: true}`.
  bool byLength = false;

  Path();
  ~Path() override;

  // The first in the level's order that is on an active object. Throws when the level has none of that name.
  static Ref<Path> Named(std::string_view name);

  // In the world, at the depth of the path's object. Each stretch between two points takes an equal share of 0..1,
  // or with `byLength` its share of the length.
  Vec3 PointAt(float fraction) const;
  float Length() const;
  void Place(Ref<Object> placed, float fraction) const { placed->SetPosition(PointAt(fraction)); }

 private:
  // How far along the stretches (0..their count) the curve is at an even share of 0..1.
  float AlongStretches(float fraction) const;
  Vec2 LocalAt(float along) const;

  // The length run so far at each sample of the curve, for `byLength`, and the points that it was measured for.
  mutable std::vector<float> runLengths_;
  mutable Polygon measured_;
  // What Length gave, and what it was worked out for.
  struct Measure {
    float length = 0;
    Polygon points;
    Affine place;
    bool byLength = false;
  };
  mutable std::optional<Measure> length_;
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
