#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/world/component.h"

template <class T>
struct Description;
struct StateSteps;

template <class T>
concept Enumeration = std::is_enum_v<T>;

// A component with states: an enumeration `State`, whose steps its description binds with STATES.
//
// It starts in no state, and the first change enters at once. Any later change runs the old state's exit step, awaits
// it when it is a sequence, and completes in the next frame at the earliest. Until then reading gives the old state and
// no update step runs. Changes complete in the order asked; one to the state that is held by then does nothing.
// Leaving a state does not stop its enter sequence.
class StateMachine : public Component {
 public:
  void ChangeState(Enumeration auto state) { Request(static_cast<int>(state)); }
  bool IsIn(Enumeration auto... states) const { return ((current_ == static_cast<int>(states)) || ...); }
  bool HasState() const { return current_.has_value(); }
  // Throws before the first change.
  template <Enumeration State>
  State GetState() const {
    return static_cast<State>(current_.value());
  }
  // Empty before the first change.
  std::string StateName() const;

  // These drop the pending changes and make the state current at once, without an exit step.
  void SetStateWithoutSteps(Enumeration auto state) { Hold(static_cast<int>(state)); }
  void ForceState(Enumeration auto state) {
    Hold(static_cast<int>(state));
    ReenterState();
  }
  // Runs the current state's enter step again.
  void ReenterState();

 protected:
  // Whether a restore ends by running the enter step of the state that is current after OnDeserialized.
  virtual bool ReentersRestoredState() const { return true; }

 private:
  friend Description<StateMachine>;
  struct Change {
    int state;
    std::int64_t askedInFrame;
  };

  void AfterFrameStep() final;
  void AfterRestore() final;
  void Request(int state);
  void Hold(std::optional<int> state);
  void BeginToLeave();
  const StateSteps* CurrentSteps() const;

  std::optional<int> current_;
  std::deque<Change> pending_;
  bool leaving_ = false;
  SequenceHandle exit_;
  bool awaitsReentry_ = false;
};
