#pragma once

#include <functional>
#include <vector>

#include "engine/world/object.h"

class NavigationMap;

// Moves its object along the shortest way through the walkable area, and keeps it on that area while it is enabled.
class CustomTrekmapAgent : public Component {
 public:
  using Callback = std::function<void(bool arrived)>;

  // Units a second at size 1. A change counts from the next stretch of the path.
  float speed = 3.5f;
  float destinationDistanceToStart = 0.1f;
  // A goal outside the area is replaced by the nearest point of its edge, and not refused.
  bool closerPointOnInvalid = false;
  // Whether the movement mode of the Glimkin beside it hears how a walk ended.
  bool sendMessages = true;
  // The speed is multiplied by the object's y scale raised to this factor, or else times it.
  float speedScaleFactor = 1;
  bool polynomialScalingSpeed = true;

  bool HasPath() const { return !_activePath.empty(); }
  Vec2 PrimeGoal() const { return _primeGoal; }
  float RemainingDistance() const;
  bool ShouldMove(Vec2 target) const;

  // False when there is no way. The callback runs inside this call then, and when the goal is reached already.
  bool SetDestination(Vec2 goal, Callback callback = {});
  void Stop();

  void OnPhysicsStep() override;

 private:
  enum class Outcome { Arrived, NoWay };

  Vec2 Position() const { return object->Position(); }
  float SizeFactor() const;
  bool Repath(NavigationMap& map);
  void StartLerping();
  bool Restrict(NavigationMap& map);
  void CheckFooting(NavigationMap& map);
  void Advance(NavigationMap& map);
  void EndWalk(Outcome outcome);

  std::vector<Vec2> _activePath;
  Vec2 _primeGoal{};
  Callback reachedCallback;
  Vec2 _startPosition{};
  float _timeTakenDuringLerp = 0;
  float timeLerped_ = 0;
  float waitTillCheck = 0;
};
