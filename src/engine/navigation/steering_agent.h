#pragma once

#include <limits>
#include <vector>

#include "engine/world/object.h"

class NavigationMap;

// Steers its object along the shortest way through a walkable area, as a swimmer that has weight: it gathers speed,
// bends its course, turns its body after it and stops short of its goal. Many can swim at once.
//
// It keeps to its own map, which may be switched off (its polygons too) so that nothing else takes it for the level's
// walkable area: it is asked all the same. Without a map of its own it keeps to NavigationMap::Current(). Units are
// world units and seconds; it moves in the physics step, and only while it is enabled.
class SteeringAgent : public Component {
 public:
  Ref<NavigationMap> map;
  float maxSpeed = 3.5f;
  // How slowly it gathers speed and bends its course: four times the mass, half the pull. One of mass 1 reaches 3.5
  // units a second in under a fifth of a second, one of 50 in a second and a quarter.
  float mass = 1;
  // Degrees a second at which it turns its object to face where it swims; 0 leaves the object's turn alone.
  float rotationSpeed = 360;
  // The depth at which it holds its object while it swims; NaN leaves the object's depth alone.
  float depth = std::numeric_limits<float>::quiet_NaN();
  // It has arrived once it is this near its goal.
  float stoppingDistance = 0.1f;

  // Units a second: 0 at rest, and above 0 from the moment it has a way to go until it arrives or stops.
  float Speed() const { return glm::length(velocity_); }
  Vec2 Velocity() const { return velocity_; }
  bool HasPath() const { return !path_.empty(); }
  // Where it is going: the goal as it was set, or the point of the area's edge that took its place.
  Vec2 Destination() const { return goal_; }

  // Sets off from where it is, and moves in the next physics step. A goal outside the area is replaced by the nearest
  // point of its edge. With `accelerate` it gathers speed from what it has; without, it goes at full speed along its
  // new way at once, so that a goal where it stands stops it dead. False when there is no way, and it then stands.
  bool SetDestination(Vec2 goal, bool accelerate = true);
  // Stands where it is.
  void Stop();

  void OnPhysicsStep() override;
  void OnDisable() override { Stop(); }

 private:
  NavigationMap* Map() const;
  float Pull() const;
  bool Repath(NavigationMap& area);
  void Steer(NavigationMap& area, float seconds);
  void TurnAfterCourse(float seconds);

  std::vector<Vec2> path_;
  Vec2 goal_{};
  Vec2 velocity_{};
  float sinceRepath_ = 0;
};
