/*
 * Queues state changes and completes them in the frame step. Request starts the current state's
 * exit step; AfterFrameStep waits for that run, switches, and runs the enter step. Hold goes round
 * both and drops the queue. The steps come from the registry entry of the component's class.
 */
#include "engine/world/state_machine.h"

#include "engine/world/describe.h"
#include "engine/world/guard.h"
#include "engine/world/time.h"

namespace {

constexpr int kNoState = -1;

SequenceHandle RunStep(Component& machine, const StateSteps* steps, StateStep StateSteps::* step) {
  SequenceHandle run;
  if (steps && steps->*step) Guarded(&machine, [&] { run = (steps->*step)(machine); });
  return run;
}

}  // namespace

DESCRIBE(StateMachine, Component) {
  type.StoredProperty(
      "stateMachine", [](StateMachine& machine) { return machine.current_.value_or(kNoState); },
      [](StateMachine& machine, int stored) {
        machine.Hold(stored == kNoState ? std::nullopt : std::optional(stored));
        // Set after Hold, which clears it. AfterRestore then runs the enter step, unless another
        // Hold or ReenterState has cleared the flag by then.
        machine.awaitsReentry_ = true;
      });
}

std::string StateMachine::StateName() const {
  if (const StateSteps* steps = CurrentSteps()) return std::string(steps->name);
  return current_ ? std::to_string(*current_) : "";
}

void StateMachine::ReenterState() {
  awaitsReentry_ = false;
  RunStep(*this, CurrentSteps(), &StateSteps::enter);
}

void StateMachine::Request(int state) {
  if (!current_) {
    current_ = state;
    return ReenterState();
  }
  // Compared with the state the queue ends in: in state 1 with 2 pending, asking for 2 is dropped
  // but asking for 1 is queued.
  if (state == (pending_.empty() ? *current_ : pending_.back().state)) return;
  pending_.push_back({state, Time::FrameNumber()});
  BeginToLeave();
}

void StateMachine::Hold(std::optional<int> state) {
  current_ = state;
  pending_.clear();
  leaving_ = false;
  awaitsReentry_ = false;
}

void StateMachine::BeginToLeave() {
  if (pending_.empty() || std::exchange(leaving_, true)) return;
  exit_ = RunStep(*this, CurrentSteps(), &StateSteps::exit);
}

void StateMachine::AfterFrameStep() {
  // A change asked by an enter step in this loop bears this frame's number, so it ends the loop
  // and waits for the next frame.
  while (!pending_.empty() && pending_.front().askedInFrame < Time::FrameNumber() && !exit_.IsRunning()) {
    current_ = pending_.front().state;
    pending_.pop_front();
    // Still counts as leaving, so that a change asked by the enter step does not run the exit step in the middle of it.
    ReenterState();
    leaving_ = false;
    BeginToLeave();
  }
  if (current_ && pending_.empty()) RunStep(*this, CurrentSteps(), &StateSteps::update);
}

void StateMachine::AfterRestore() {
  if (std::exchange(awaitsReentry_, false) && ReentersRestoredState()) ReenterState();
}

// The most derived entry for a state wins whole: a step it lacks is not looked up in the bases.
const StateSteps* StateMachine::CurrentSteps() const {
  for (const Type* type = &GetType(); type && current_; type = type->base) {
    const auto found = std::ranges::find(type->states, *current_, &StateSteps::state);
    if (found != type->states.end()) return &*found;
  }
  return nullptr;
}
