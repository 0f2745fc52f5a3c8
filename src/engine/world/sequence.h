#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <source_location>
#include <utility>

struct RunningSequence;

// A sequence that was started with Component::Run. Copies mean the same run; another sequence can await it.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<RunningSequence> run) : run_(std::move(run)) {}

  bool IsRunning() const;
  // Safe from inside the sequence itself, which then ends at its next wait.
  void Stop() const;

  // The same run; two empty handles are the same too.
  friend bool operator==(const SequenceHandle& one, const SequenceHandle& other) {
    return !one.run_.owner_before(other.run_) && !other.run_.owner_before(one.run_);
  }

 private:
  friend class Scheduler;
  std::weak_ptr<RunningSequence> run_;
};

// The run that is going on now, which a sequence asks for its own; empty outside every sequence.
SequenceHandle CurrentSequence();

// What a sequence can await, besides another sequence. Made by the functions below.
struct [[nodiscard]] Wait {
  enum class Kind { Seconds, RealSeconds, Frame, EndOfFrame, PhysicsStep, Condition, OtherSequence };

  Kind kind = Kind::Frame;
  float seconds = 0;
  std::function<bool()> isOver;
  SequenceHandle other;
};

// Game time. Zero or less waits for the next frame.
inline Wait Seconds(float seconds) { return {seconds > 0 ? Wait::Kind::Seconds : Wait::Kind::Frame, seconds}; }
inline Wait RealSeconds(float seconds) { return {Wait::Kind::RealSeconds, seconds}; }
inline Wait NextFrame() { return {Wait::Kind::Frame}; }
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
inline Wait NextPhysicsStep() { return {Wait::Kind::PhysicsStep}; }
// Asks at once and then every frame, so it does not wait at all when the answer is already yes.
inline Wait Until(std::function<bool()> isOver) { return {.kind = Wait::Kind::Condition, .isOver = std::move(isOver)}; }
inline Wait While(std::function<bool()> goesOn) {
  return Until([goesOn = std::move(goesOn)] { return !goesOn(); });
}

// `co_await EndsWhen(test)` makes the sequence that awaits it end, as a `co_return` would, as soon as it comes back
// from any later wait or call with `test` true. Its caller goes on as after any return. A second one replaces the
// first.
struct [[nodiscard]] EndsWhen {
  std::function<bool()> test;
};

// Timed behaviour, written as a coroutine. It does nothing until a component runs it or another sequence awaits it.
//
// `co_await Other()` runs Other as part of the caller: they stop together, and an exception ends both.
// `co_await Run(Other())` gives it a run of its own, and the caller goes on however that ends.
//
// Locals are destroyed when a sequence is stopped. Take parameters by value, and never make a capturing lambda a
// coroutine: both would outlive what they point at.
class [[nodiscard]] Sequence {
 public:
  class promise_type;
  using Coroutine = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
  Sequence& operator=(Sequence&&) = delete;
  ~Sequence() {
    if (coroutine_) coroutine_.destroy();
  }

 private:
  friend class Scheduler;
  struct Pause;
  struct Call;
  struct Return;

  explicit Sequence(Coroutine coroutine) : coroutine_(coroutine) {}

  Coroutine coroutine_;
};

struct Sequence::Pause {
  Wait wait;
  std::source_location where;
  const promise_type* awaiting;

  bool await_ready() const;
  void await_suspend(Coroutine waiting);
  void await_resume() const;
};

struct Sequence::Call {
  Sequence callee;
  const promise_type* callerPromise;

  bool await_ready() const { return false; }
  void await_suspend(Coroutine caller) const;
  void await_resume() const;
};

struct Sequence::Return {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine ended) const noexcept;
  void await_resume() const noexcept {}
};

class Sequence::promise_type {
 public:
  Sequence get_return_object() { return Sequence(Coroutine::from_promise(*this)); }
  std::suspend_always initial_suspend() const noexcept { return {}; }
  Return final_suspend() const noexcept { return {}; }
  void return_void() const {}
  void unhandled_exception();

  Pause await_transform(Wait wait, std::source_location where = std::source_location::current()) const {
    return {std::move(wait), where, this};
  }
  Pause await_transform(SequenceHandle other, std::source_location where = std::source_location::current()) const {
    return {{.kind = Wait::Kind::OtherSequence, .other = std::move(other)}, where, this};
  }
  Call await_transform(Sequence callee, std::source_location where = std::source_location::current()) const {
    callee.coroutine_.promise().calledFrom = where;
    return {std::move(callee), this};
  }
  std::suspend_never await_transform(EndsWhen ending) {
    endsWhen = std::move(ending.test);
    return {};
  }

  // Thrown where a sequence comes back to find its EndsWhen true, and caught by its own promise.
  struct Ended {};
  void EndIfAsked() const {
    if (endsWhen && endsWhen()) throw Ended{};
  }

  RunningSequence* run = nullptr;
  Coroutine caller;
  std::source_location calledFrom;
  std::exception_ptr failure;
  std::function<bool()> endsWhen;
};

// Calls `step` once a frame, starting now, with a progress that rises to exactly 1 over `seconds` of game time. Ends
// in the frame after the last call.
Sequence Over(float seconds, std::function<void(float progress)> step);

// Holds at most one run of something that is started again and again.
class SequenceSlot {
 public:
  // Stops the run that it held: `blinking = Run(Blink());`
  SequenceSlot& operator=(SequenceHandle next) {
    std::exchange(held_, std::move(next)).Stop();
    return *this;
  }
  bool IsRunning() const { return held_.IsRunning(); }
  void Stop() const { held_.Stop(); }

 private:
  SequenceHandle held_;
};
