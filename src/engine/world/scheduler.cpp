/*
 * Runs coroutines as sequences that belong to components. Start advances a new run to its first
 * wait; Resume, given a phase, finds the runs whose wait is over and advances them. Awaiting
 * inside a coroutine only records the wait or moves `innermost`, and control falls back to the
 * loop in Advance. The list of runs, the pass number and the counts of waits are shared, and a run
 * that has ended stays in the list until Resume sweeps it out.
 */
#include "engine/world/scheduler.h"

#include <array>

#include "engine/base/log.h"
#include "engine/world/guard.h"
#include "engine/world/object.h"
#include "engine/world/time.h"
#include "engine/world/type.h"

struct RunningSequence {
  Ref<Component> host;
  Sequence::Coroutine outermost;
  Sequence::Coroutine innermost;  // null once the outermost has returned
  // While it is set, Stop only marks the run, because a coroutine must not be destroyed while it
  // executes; Advance destroys it afterwards.
  bool executing = false;
  bool ended = false;

  std::optional<Wait> wait;
  std::source_location waitsAt;
  double wakeTime = 0;
  std::int64_t waitsSinceFrame = 0;
  std::int64_t waitsSincePass = 0;
};

namespace {

// A length that is a whole number of frames must not take one more because of rounding.
constexpr double kTimeTolerance = 1e-4;

std::vector<std::shared_ptr<RunningSequence>> runs;
// Odd while Resume goes through the runs, even between.
std::int64_t pass = 0;
// How many sequences wait for each kind of thing, so that a phase that none waits for is passed over.
std::array<int, static_cast<std::size_t>(Wait::Kind::OtherSequence) + 1> waitingFor{};

void SetWait(RunningSequence& run, Wait wait) {
  ++waitingFor[static_cast<std::size_t>(wait.kind)];
  run.wait = std::move(wait);
}

void ClearWait(RunningSequence& run) {
  if (run.wait) --waitingFor[static_cast<std::size_t>(run.wait->kind)];
  run.wait.reset();
}

bool AnyWaitsFor(Scheduler::Phase phase) {
  switch (phase) {
    case Scheduler::Phase::PhysicsStep:
      return waitingFor[static_cast<std::size_t>(Wait::Kind::PhysicsStep)] > 0;
    case Scheduler::Phase::EndOfFrame:
      return waitingFor[static_cast<std::size_t>(Wait::Kind::EndOfFrame)] > 0;
    case Scheduler::Phase::Frame:
      return true;
  }
  return true;
}
// A sequence may start another, which runs inside the first one's turn.
std::weak_ptr<RunningSequence> current;

bool IsOver(const RunningSequence& run, Scheduler::Phase phase) {
  // The loop in Resume also reaches sequences that were started during it. Without the last test,
  // one that waits for a physics step would get it in the very step that started it.
  if (run.ended || !run.wait || run.waitsSincePass == pass) return false;
  // So a wait of 0 seconds made in frame 10 ends in frame 11 at the earliest.
  const bool inLaterFrame = phase == Scheduler::Phase::Frame && Time::FrameNumber() > run.waitsSinceFrame;
  switch (run.wait->kind) {
    case Wait::Kind::Seconds:
      return inLaterFrame && Time::Now() + kTimeTolerance >= run.wakeTime;
    case Wait::Kind::RealSeconds:
      return inLaterFrame && Time::RealNow() + kTimeTolerance >= run.wakeTime;
    case Wait::Kind::Frame:
      return inLaterFrame;
    case Wait::Kind::EndOfFrame:
      return phase == Scheduler::Phase::EndOfFrame;
    case Wait::Kind::PhysicsStep:
      return phase == Scheduler::Phase::PhysicsStep;
    case Wait::Kind::Condition:
      return inLaterFrame && run.wait->isOver();
    case Wait::Kind::OtherSequence:
      return phase == Scheduler::Phase::Frame && !run.wait->other.IsRunning();
  }
  return false;
}

std::string DescribeWait(const RunningSequence& run) {
  switch (run.wait->kind) {
    case Wait::Kind::Seconds:
      return fmt::format("{:.2f} s more", run.wakeTime - Time::Now());
    case Wait::Kind::RealSeconds:
      return fmt::format("{:.2f} real s more", run.wakeTime - Time::RealNow());
    case Wait::Kind::Frame:
      return "the next frame";
    case Wait::Kind::EndOfFrame:
      return "the end of the frame";
    case Wait::Kind::PhysicsStep:
      return "a physics step";
    case Wait::Kind::Condition:
      return "a condition";
    case Wait::Kind::OtherSequence:
      return "another sequence";
  }
  return {};
}

std::string DescribePlace(const std::source_location& place) {
  const std::string_view file = place.file_name();
  return fmt::format("{}:{}", file.substr(file.rfind('/') + 1), place.line());
}

}  // namespace

bool SequenceHandle::IsRunning() const {
  const std::shared_ptr<RunningSequence> run = run_.lock();
  return run && !run->ended;
}

void SequenceHandle::Stop() const {
  if (const std::shared_ptr<RunningSequence> run = run_.lock()) Scheduler::Stop(*run);
}

bool Sequence::Pause::await_ready() const {
  // What is over already costs no frame: the coroutine goes on without suspending.
  if (wait.kind == Wait::Kind::Condition) return wait.isOver();
  return wait.kind == Wait::Kind::OtherSequence && !wait.other.IsRunning();
}

void Sequence::Pause::await_suspend(Coroutine waiting) {
  RunningSequence& run = *waiting.promise().run;
  run.wakeTime = (wait.kind == Wait::Kind::RealSeconds ? Time::RealNow() : Time::Now()) + wait.seconds;
  run.waitsSinceFrame = Time::FrameNumber();
  run.waitsSincePass = pass;
  run.waitsAt = where;
  SetWait(run, std::move(wait));
}

// When await_ready was true, Advance's loop had no chance to see that the run was stopped
// meanwhile, so the question is put here too.
void Sequence::Pause::await_resume() const { awaiting->EndIfAsked(); }

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const Ended&) {
    // As a co_return: the caller goes on.
  } catch (...) {
    failure = std::current_exception();
  }
}

// Calls and returns only move `innermost`; Scheduler::Advance resumes it.
void Sequence::Call::await_suspend(Coroutine caller) const {
  promise_type& promise = callee.coroutine_.promise();
  promise.run = caller.promise().run;
  promise.caller = caller;
  promise.run->innermost = callee.coroutine_;
}

void Sequence::Call::await_resume() const {
  // A callee's failure is kept in its promise until now and thrown here, so the caller can catch
  // it as from a plain call.
  if (const std::exception_ptr failure = callee.coroutine_.promise().failure) std::rethrow_exception(failure);
  callerPromise->EndIfAsked();
}

void Sequence::Return::await_suspend(Coroutine ended) const noexcept {
  // For the outermost the caller is null, which ends the loop in Advance.
  ended.promise().run->innermost = ended.promise().caller;
}

Sequence Over(float seconds, std::function<void(float progress)> step) {
  for (float progress = 0; progress < 1;) {
    progress = seconds > 0 ? Clamp01(progress + Time::Delta() / seconds) : 1;
    step(progress);
    co_await NextFrame();
  }
}

SequenceHandle Scheduler::Start(Component& host, Sequence sequence) {
  const auto run = std::make_shared<RunningSequence>();
  run->host = &host;
  run->outermost = run->innermost = std::exchange(sequence.coroutine_, {});
  run->outermost.promise().run = run.get();
  ++host.hostedSequences_;
  runs.push_back(run);
  // Runs up to the first wait at once, so the sequence may have ended before the caller gets the
  // handle.
  Advance(run);
  return SequenceHandle(run);
}

SequenceHandle CurrentSequence() { return SequenceHandle(current); }

void Scheduler::Advance(const std::shared_ptr<RunningSequence>& run) {
  ClearWait(*run);
  run->executing = true;
  const std::weak_ptr<RunningSequence> outer = std::exchange(current, run);
  while (run->innermost && !run->wait && !run->ended) run->innermost.resume();
  current = outer;
  run->executing = false;
  if (run->innermost && !run->ended) return;

  // Read before Stop, which destroys the promise that holds it.
  if (const std::exception_ptr failure = run->outermost.promise().failure) {
    Guarded(run->host, [&] { std::rethrow_exception(failure); });
  }
  Stop(*run);
  ResumeThoseAwaiting(run);
}

// Those awaiting a sequence that has come to its own end go on at once, without a pass. When it
// was stopped from outside between its turns, Resume finds them in a Frame phase.
void Scheduler::ResumeThoseAwaiting(const std::shared_ptr<RunningSequence>& ended) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::shared_ptr<RunningSequence> run = runs[i];
    if (!run->ended && run->wait && run->wait->other.run_.lock() == ended) Advance(run);
  }
}

void Scheduler::Stop(RunningSequence& run) {
  if (!std::exchange(run.ended, true) && run.host) --run.host->hostedSequences_;
  if (run.executing || !run.outermost) return;
  ClearWait(run);
  // Emptied before it is destroyed, so that a destructor in the coroutine which calls Stop again
  // finds nothing left to destroy.
  std::exchange(run.outermost, {}).destroy();
}

void Scheduler::StopAllOf(const Component& host) {
  for (std::size_t i = 0, count = runs.size(); i < count && host.hostedSequences_ > 0; ++i) {
    const std::shared_ptr<RunningSequence> run = runs[i];
    if (run->host == &host) Stop(*run);
  }
}

void Scheduler::Resume(Phase phase) {
  if (!AnyWaitsFor(phase)) {
    pass += 2;
    return;
  }
  ++pass;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    try {
      // By index and with a copy of the pointer, because a sequence that starts another makes
      // `runs` grow and may move its elements.
      if (IsOver(*runs[i], phase)) Advance(std::shared_ptr(runs[i]));
    } catch (const std::exception& failedCondition) {
      LogFailure(runs[i]->host, failedCondition);
      Stop(*runs[i]);
    }
  }
  ++pass;
  std::erase_if(runs, [](const auto& run) { return run->ended; });
}

std::vector<std::string> Scheduler::DescribeRunning() {
  std::vector<std::string> lines;
  for (const auto& run : runs) {
    if (run->ended || !run->wait) continue;
    std::string line = fmt::format("{} ({}) waits for {} at {}", run->host->object->Path(), run->host->GetType().name,
                                   DescribeWait(*run), DescribePlace(run->waitsAt));
    // From the innermost call outwards, as in "at a.cpp:40 < b.cpp:12", where b.cpp:12 is the line
    // that made the call.
    for (Sequence::Coroutine inner = run->innermost; inner.promise().caller; inner = inner.promise().caller) {
      line += " < " + DescribePlace(inner.promise().calledFrom);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}
