/*
 * Finds a path on the navigation map and moves the object along it, one straight stretch at a
 * time. SetDestination checks the goal and calls Repath, which fills _activePath and starts the
 * first stretch; each physics step then runs Advance. Walks that arrive or find no way finish in
 * EndWalk, which calls the callback and then tells the movement mode.
 */
#include "core/player/path_agent.h"

#include "core/input/user_interface_manager.h"
#include "core/player/glimkin.h"
#include "core/state/globals.h"
#include "engine/base/log.h"
#include "engine/navigation/navigation_map.h"
#include "engine/world/describe.h"
#include "engine/world/time.h"

DESCRIBE(CustomTrekmapAgent, Component) {
  FIELD(speed);
  FIELD(destinationDistanceToStart);
  FIELD(closerPointOnInvalid);
  FIELD(sendMessages);
  FIELD(speedScaleFactor);
  FIELD(polynomialScalingSpeed);
  type.DontStore();
}

namespace {

constexpr float kFootingCheckInterval = 2;
constexpr float kSamePlace = 1e-4f;

}  // namespace

float CustomTrekmapAgent::RemainingDistance() const {
  float distance = 0;
  Vec2 from = Position();
  // Adds up the stretches: from (0, 0) by way of (3, 0) to (3, 4) it gives 3 + 4 = 7, and without
  // a path 0.
  for (const Vec2 point : _activePath) distance += glm::distance(std::exchange(from, point), point);
  return distance;
}

bool CustomTrekmapAgent::ShouldMove(Vec2 target) const {
  return glm::distance(Position(), target) > destinationDistanceToStart;
}

bool CustomTrekmapAgent::SetDestination(Vec2 goal, Callback callback) {
  // The callback of a walk still under way is replaced without being called.
  reachedCallback = std::move(callback);
  const Ref<NavigationMap> map = NavigationMap::Current();
  if (map && closerPointOnInvalid && ShouldMove(goal) && !map->IsWalkable(goal)) goal = map->ClosestEdgePoint(goal);
  // Asked again, because the edge point put in for the goal may be where he stands.
  if (!ShouldMove(goal)) {
    EndWalk(Outcome::Arrived);
    return true;
  }
  if (!map) Log::Error("No Trekmap2D in scene!");
  if (!map || !map->IsWalkable(goal)) {
    EndWalk(Outcome::NoWay);
    return false;
  }
  // The same goal keeps its path and takes just the new callback; with a pad in use the path is
  // sought afresh.
  if (HasPath() && goal == _primeGoal && !UserInterfaceManager::playerUsingPad) return true;
  _primeGoal = goal;
  return Repath(*map);
}

void CustomTrekmapAgent::Stop() {
  _activePath.clear();
  // PrimeGoal() then lies where he stands. The callback is neither called nor cleared here.
  _primeGoal = Position();
}

bool CustomTrekmapAgent::Repath(NavigationMap& map) {
  _activePath = map.FindPath(Position(), _primeGoal);
  if (_activePath.empty()) {
    EndWalk(Outcome::NoWay);
    return false;
  }
  // The start is no point to walk to, and neither is a corner that he stands on.
  while (_activePath.size() > 1 && glm::distance(_activePath.front(), Position()) < kSamePlace) {
    _activePath.erase(_activePath.begin());
  }
  StartLerping();
  if (sendMessages) object->Send("OnNavigationStarted");
  return true;
}

void CustomTrekmapAgent::StartLerping() {
  _startPosition = Position();
  _timeTakenDuringLerp = glm::distance(_startPosition, _activePath.front()) / speed;
  timeLerped_ = 0;
}

float CustomTrekmapAgent::SizeFactor() const {
  const float size = object->LocalScale().y;
  return polynomialScalingSpeed ? std::pow(size, speedScaleFactor) : size * speedScaleFactor;
}

void CustomTrekmapAgent::OnPhysicsStep() {
  const Ref<NavigationMap> map = NavigationMap::Current();
  if (!map) return;
  CheckFooting(*map);
  if (HasPath()) Advance(*map);
}

void CustomTrekmapAgent::CheckFooting(NavigationMap& map) {
  waitTillCheck += Time::Delta();
  // While he is dead the time goes on counting, so the check is due at once when he lives again.
  if (waitTillCheck <= kFootingCheckInterval || !Globals::glimkin || Globals::glimkin->dead) return;
  waitTillCheck = 0;
  Restrict(map);
}

bool CustomTrekmapAgent::Restrict(NavigationMap& map) {
  if (map.IsWalkable(Position())) return false;
  object->SetPosition(map.ClosestEdgePoint(Position()));
  return true;
}

void CustomTrekmapAgent::Advance(NavigationMap& map) {
  timeLerped_ += Time::Delta();
  // A stretch of 7 units at speed 3.5 takes 2 s at size 1, and 4 s at size 0.5 with a factor of 1.
  // A stretch without length counts as done.
  const float progress = _timeTakenDuringLerp > 0 ? timeLerped_ / _timeTakenDuringLerp * SizeFactor() : 1;
  object->SetPosition(Lerp(_startPosition, _activePath.front(), progress));
  // He was put back on the edge, so the stretch starts again from there.
  if (Restrict(map)) StartLerping();

  if (!map.HasLineOfSight(Position(), _activePath.front())) {
    Repath(map);
  } else if (progress >= 1 && _activePath.size() == 1) {
    EndWalk(Outcome::Arrived);
  } else if (progress >= 1 && Repath(map) && sendMessages) {
    object->Send("OnNavigationPointReached");
  }
}

void CustomTrekmapAgent::EndWalk(Outcome outcome) {
  // Path and callback are cleared before the call, so that the callback can set a new destination
  // without losing it.
  Stop();
  if (const Callback callback = std::exchange(reachedCallback, {})) callback(outcome == Outcome::Arrived);

  const Ref<Glimkin> body = object->Find<Glimkin>();
  // If it did, the mode is not told of the old walk's end, as that would fall into the new one.
  const bool callbackWalkedOn = HasPath();
  if (!sendMessages || !body || callbackWalkedOn) return;
  if (outcome == Outcome::Arrived) {
    body->MoveSystem()->OnDestinationReached();
  } else {
    body->MoveSystem()->OnDestinationInvalid();
  }
}
