/*
 * Drives a component's life. SetEnabled and RunLastSteps both go through FollowActivity, which
 * compares the state that should hold with the last one and calls OnCreate, OnEnable or OnDisable
 * to match. The handlers run through Guarded, and work for later goes into lists in the world's
 * state.
 */
#include "engine/world/component.h"

#include "engine/base/log.h"
#include "engine/world/describe.h"
#include "engine/world/guard.h"
#include "engine/world/scheduler.h"
#include "engine/world/world_state.h"

DESCRIBE(Component, void) { type.Property("enabled", &Component::IsEnabled, &Component::SetEnabled); }

void LogFailure(Ref<Component> where, const std::exception& failure) {
  if (where && where->object) {
    Log::Error("{} ({}): {}", where->object->Path(), where->GetType().name, failure.what());
  } else {
    Log::Error("{}", failure.what());
  }
}

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  FollowActivity();
}

SequenceHandle Component::Run(Sequence sequence) {
  if (dying_) return {};
  if (!object->IsActive()) {
    LogFailure(this, std::logic_error("an inactive object cannot run a sequence"));
    return {};
  }
  return Scheduler::Start(*this, std::move(sequence));
}

void Component::StopAllSequences() { Scheduler::StopAllOf(*this); }

void Component::Destroy() { World::GetState().doomedComponents.emplace_back(this); }

void Component::DestroyNow() {
  if (dying_) return;
  RunLastSteps();
  lifetime.End();
  // The component leaves its object but goes on the list of the dead, so a caller such as
  // PathTween can still read its own members afterwards.
  if (object) World::GetState().deadComponents.push_back(TakeOut(object->components_, this));
}

const Type& Component::LookUpType() const {
  type_ = &Type::OfClass(typeid(*this));
  return *type_;
}

void Component::FollowActivity() {
  const auto isActive = [this] { return !dying_ && object && object->IsActive(); };
  // The exchange is reached only when active, so a component that begins inactive is created at
  // its first activation, and just once.
  if (isActive() && !std::exchange(created_, true)) {
    const unsigned steps = GetType().frameSteps;
    for (int step = 0; step < static_cast<int>(FrameStep::Count); ++step) {
      if (steps & (1u << step)) World::GetState().stepping[step].emplace_back(this);
    }
    Guarded(this, [this] { OnCreate(); });
  }
  if (!isActive()) StopAllSequences();

  const bool live = enabled_ && isActive();
  if (live == std::exchange(live_, live)) return;
  if (live && !started_) World::GetState().awaitingStart.emplace_back(this);
  Guarded(this, [&] { live ? OnEnable() : OnDisable(); });
}

void Component::RunLastSteps() {
  if (std::exchange(dying_, true)) return;
  // With `dying_` set it counts as inactive, so this stops its sequences and, if it was live,
  // calls OnDisable before OnDestroy.
  FollowActivity();
  if (created_) Guarded(this, [this] { OnDestroy(); });
}
