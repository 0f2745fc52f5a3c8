#include "engine/navigation/steering_agent.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/navigation/navigation_map.h"
#include "engine/world/describe.h"
#include "engine/world/time.h"

DESCRIBE(SteeringAgent, Component) {
  FIELD(map);
  FIELD(maxSpeed);
  FIELD(mass);
  FIELD(rotationSpeed);
  FIELD(depth);
  FIELD(stoppingDistance);
  type.DontStore();
}

namespace {

// How hard a swimmer of mass 1 pulls towards the course that it wants, in units a second per second.
constexpr float kPull = 20;
// Near a corner it makes for the next one.
constexpr float kCornerReach = 0.25f;
// This often it makes sure that it still sees its next corner, and looks for a new way when it does not.
constexpr float kRepathInterval = 0.25f;

Vec2 ClampedLength(Vec2 v, float longest) {
  const float length = glm::length(v);
  return length > longest ? v * (longest / length) : v;
}

}  // namespace

float SteeringAgent::Pull() const { return kPull / std::sqrt(std::max(mass, 1e-3f)); }

NavigationMap* SteeringAgent::Map() const { return map ? map.Get() : NavigationMap::Current().Get(); }

bool SteeringAgent::SetDestination(Vec2 goal, bool accelerate) {
  NavigationMap* const area = Map();
  if (!area) {
    Log::Error("{} has no walkable area to keep to", object->Path());
    Stop();
    return false;
  }
  goal_ = area->IsWalkable(goal) ? goal : area->ClosestEdgePoint(goal);
  if (glm::distance(Vec2(object->Position()), goal_) <= stoppingDistance) {
    path_.clear();
    velocity_ = {};
    return true;
  }
  if (!Repath(*area)) return false;
  const Vec2 heading = Normalized(path_.front() - Vec2(object->Position()));
  if (!accelerate) {
    velocity_ = heading * maxSpeed;
  } else if (Speed() == 0) {
    // What it would gather in its first step: one that has set off never reads as standing, not even before it moves.
    velocity_ = heading * std::min(maxSpeed, Pull() * Time::kFrame);
  }
  return true;
}

void SteeringAgent::Stop() {
  path_.clear();
  velocity_ = {};
  goal_ = object->Position();
}

bool SteeringAgent::Repath(NavigationMap& area) {
  const Vec2 position = object->Position();
  path_ = area.FindPath(position, goal_);
  sinceRepath_ = 0;
  if (path_.empty()) {
    velocity_ = {};
    return false;
  }
  // The first point is where it is, and the last is the goal.
  path_.erase(path_.begin());
  while (path_.size() > 1 && glm::distance(path_.front(), position) < kCornerReach) path_.erase(path_.begin());
  return true;
}

void SteeringAgent::OnPhysicsStep() {
  if (!HasPath()) return;
  if (NavigationMap* const area = Map()) Steer(*area, Time::Delta());
}

void SteeringAgent::Steer(NavigationMap& area, float seconds) {
  const Vec2 position = object->Position();
  sinceRepath_ += seconds;
  while (path_.size() > 1 && glm::distance(path_.front(), position) < kCornerReach) path_.erase(path_.begin());
  if (sinceRepath_ >= kRepathInterval) {
    sinceRepath_ = 0;
    if (!area.HasLineOfSight(position, path_.front()) && !Repath(area)) return;
  }

  // It wants full speed towards its next corner, and on its last stretch no more than it can still brake from.
  const Vec2 corner = path_.front();
  const float pull = Pull();
  const float brakingSpeed = std::sqrt(2 * pull * glm::distance(position, goal_));
  const float wantedSpeed = path_.size() == 1 ? std::min(maxSpeed, brakingSpeed) : maxSpeed;
  velocity_ += ClampedLength(Normalized(corner - position) * wantedSpeed - velocity_, pull * seconds);
  velocity_ = ClampedLength(velocity_, maxSpeed);

  Vec2 next = position + velocity_ * seconds;
  if (!area.IsWalkable(next)) {
    next = area.ClosestEdgePoint(next);
    velocity_ = (next - position) / seconds;
  }
  // A swift one may pass its goal within a step.
  const Vec2 nearestToGoal = ClosestPointOnSegment(goal_, position, next);
  const bool arrives = path_.size() == 1 && glm::distance(nearestToGoal, goal_) <= stoppingDistance;
  if (arrives) next = nearestToGoal;

  object->SetPosition(std::isnan(depth) ? Vec3(next, object->Position().z) : Vec3(next, depth));
  TurnAfterCourse(seconds);
  if (arrives) {
    path_.clear();
    velocity_ = {};
  }
}

void SteeringAgent::TurnAfterCourse(float seconds) {
  if (rotationSpeed <= 0 || Speed() < 1e-3f) return;
  const float facing = object->Rotation();
  const float step = rotationSpeed * seconds;
  object->SetRotation(facing + std::clamp(DeltaAngle(facing, AngleOf(velocity_)), -step, step));
}
