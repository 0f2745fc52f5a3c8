/*
 * Checks how sequences, which are coroutines run by the scheduler, fit into the phases of a frame.
 * The sequences and components write words into one shared trace, and the tests compare its order
 * after a number of frames. A guard object in some sequences adds a word when their locals are
 * destroyed, which shows when they unwind. The tests cover waiting, calling, starting a separate
 * run, stopping and failing.
 */
#include "engine/world/describe.h"
#include "engine/world/scheduler.h"
#include "engine/world/time.h"
#include "support/world_test.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

std::vector<std::string> trace;

struct TraceOnExit {
  ~TraceOnExit() { trace.emplace_back("unwound"); }
};

// Both parameters are taken by value because they must live on in the coroutine while it waits. A
// reference to the caller's temporary string would dangle by the time it is traced.
Sequence TraceAfter(Wait wait, std::string what) {
  co_await wait;
  trace.push_back(what);
}

Sequence FailNextFrame() {
  co_await NextFrame();
  throw std::runtime_error("broke");
}

// Shared by the two sequences below, so a test sets it before it starts them and the last test
// puts it back to false.
bool ending = false;

Sequence EndingOnCue() {
  const TraceOnExit guard;
  co_await EndsWhen([] { return ending; });
  // The condition already holds, so this wait passes without a frame, but it is still a point
  // where the sequence may be ended.
  co_await Until([] { return true; });
  trace.emplace_back("first");
  co_await TraceAfter(NextFrame(), "callee");
  trace.emplace_back("after the call");
}

Sequence EndingAtOnce() {
  co_await EndsWhen([] { return ending; });
  co_await Until([] { return true; });
  trace.emplace_back("never");
}

class Actor : public Component {
 public:
  SequenceHandle self;
  std::vector<SequenceHandle> seen;

  // Before and after it starts another, and in a call of its own.
  Sequence LookAtItself() {
    seen.push_back(CurrentSequence());
    // The sequence started here runs up to its first wait before Run returns, so the look after it
    // shows whether the current sequence is put back.
    Run(TraceAfter(NextFrame(), "inner"));
    seen.push_back(CurrentSequence());
    co_await NextFrame();
    co_await Call(Noted());
  }
  Sequence Noted() {
    seen.push_back(CurrentSequence());
    co_return;
  }

  Sequence Interrupt(std::function<void()> interruption) {
    const TraceOnExit guard;
    // The frame of waiting lets the caller store the handle that Run returns before the
    // interruption uses it.
    co_await NextFrame();
    interruption();
    trace.emplace_back("to the next wait");
    co_await NextFrame();
    trace.emplace_back("beyond it");
  }
  Sequence Call(Sequence callee) {
    // The callee belongs to the same run, so an exception in it passes through here and "caller"
    // isn't traced.
    co_await std::move(callee);
    trace.emplace_back("caller");
  }
  Sequence Await(Sequence other) {
    // The other sequence gets a run of its own, and this one goes on when that run is over, even
    // if it failed.
    co_await Run(std::move(other));
    trace.emplace_back("awaiter");
  }
};

class Stepper : public Component {
  void OnCreate() override { trace.emplace_back("create"); }
  void OnStart() override {
    trace.emplace_back("start");
    Run(TraceAfter(EndOfFrame(), "end of frame"));
    Run(TraceAfter(NextPhysicsStep(), "after physics"));
    // Destroy takes effect at the end of the frame, so the remaining phases still run, and
    // "destroy" comes last in the trace.
    object->Destroy();
  }
  void OnPhysicsStep() override { trace.emplace_back("physics"); }
  void OnFrame() override { throw std::runtime_error("broke"); }
  void OnAnimate() override { trace.emplace_back("animate"); }
  void OnLateFrame() override { trace.emplace_back("late"); }
  void OnDestroy() override { trace.emplace_back("destroy"); }
};

class Walker : public Component {
 public:
  void OnFrame() override { trace.push_back(object->name); }
};
class Runner : public Walker {};
// Without a description.
class Stranger : public Component {
 public:
  void OnLateFrame() override { trace.push_back(object->name); }
};

class Sequences : public WorldTest {
 protected:
  Sequences() { trace.clear(); }
  Ref<Actor> actor = World::Create("Stage")->Add<Actor>();
};

}  // namespace

REGISTER(Actor, Component);
REGISTER(Stepper, Component);
REGISTER(Walker, Component);
REGISTER(Runner, Walker);

TEST_F(Sequences, ASequenceKnowsItsOwnRun) {
  const SequenceHandle run = actor->Run(actor->LookAtItself());
  EXPECT_EQ(CurrentSequence(), SequenceHandle()) << "outside every sequence";
  RunFrames(2);
  EXPECT_THAT(actor->seen, ElementsAre(run, run, run));
  // A second run gets a handle of its own, even when it ends within the call.
  EXPECT_NE(run, actor->Run(actor->Noted()));
}

TEST_F(Sequences, FrameRunsItsPhasesInOrderAndSurvivesAFailingStep) {
  actor->Run(TraceAfter(NextFrame(), "sequence"));
  World::Create("Stepping")->Add<Stepper>();
  RunFrames(1);
  // OnFrame throws and so leaves no word here. The phases after it still follow, and its error
  // names the object and the component.
  EXPECT_THAT(trace, ElementsAre("create", "start", "physics", "after physics", "animate", "sequence", "late",
                                 "end of frame", "destroy"));
  EXPECT_THAT(TakeErrors(), ElementsAre("/Stepping (Stepper): broke"));
}

TEST_F(Sequences, AClassHasTheStepsItInheritsAndAnUndescribedOneHasAll) {
  World::Create("runner")->Add<Runner>();
  World::Create("stranger")->Add<Stranger>();
  World::Create("walker")->Add<Walker>();
  actor->object->SetActive(false);
  RunFrames(1);
  // Runner gets its step from Walker. The stranger was created second but comes last, because its
  // step belongs to the late phase, after OnFrame.
  EXPECT_THAT(trace, ElementsAre("runner", "walker", "stranger"));
}

TEST_F(Sequences, OneThatEndsItselfRunsToItsNextWaitAndUnwinds) {
  // Destroying the object has to be the last way, since the actor is gone afterwards. Deactivating
  // it can come earlier, because each round activates the object again.
  const std::vector<std::function<void()>> ways = {
      [&] { actor->self.Stop(); },
      [&] { actor->StopAllSequences(); },
      [&] { actor->object->SetActive(false); },
      [&] { actor->object->DestroyNow(); },
  };
  for (const auto& way : ways) {
    trace.clear();
    actor->object->SetActive(true);
    actor->self = actor->Run(actor->Call(actor->Interrupt(way)));
    RunFrames(3);
    // After its interruption the sequence still runs to its next wait. There it is unwound, and
    // "caller" is missing because the caller ends with it.
    EXPECT_THAT(trace, ElementsAre("to the next wait", "unwound"));
  }
  EXPECT_THROW(actor->StopAllSequences(), std::logic_error);
}

TEST_F(Sequences, AnExceptionEndsItsCallersButNotOneThatAwaitsItsRun) {
  actor->Run(actor->Call(actor->Call(FailNextFrame())));
  actor->Run(actor->Await(FailNextFrame()));
  RunFrames(1);
  // The two nested callers end with the exception and trace nothing. There are two errors, one for
  // each run that failed.
  EXPECT_THAT(trace, ElementsAre("awaiter"));
  EXPECT_THAT(TakeErrors(), ElementsAre("/Stage (Actor): broke", "/Stage (Actor): broke"));
  EXPECT_THAT(Scheduler::DescribeRunning(), IsEmpty());
}

TEST_F(Sequences, WaitsCountGameTimeExactlyAndResumeInTheOrderStarted) {
  actor->Run(TraceAfter(Seconds(0.5f), "first"));
  actor->Run(TraceAfter(Seconds(0.49f), "second"));
  actor->Run(TraceAfter(RealSeconds(0.1f), "real"));
  actor->Run(TraceAfter(Seconds(-1), "negative"));
  Time::scale = 0;
  // Game time stands still for this second, so only the wait in real time can end.
  RunSeconds(1);
  Time::scale = 1;
  // 29 frames make about 0.483 s, short of both 0.49 and 0.5. The longer wait has about 0.017 s
  // left, shown as 0.02.
  RunFrames(29);
  EXPECT_THAT(trace, ElementsAre("negative", "real"));
  EXPECT_THAT(Scheduler::DescribeRunning()[0], HasSubstr("/Stage (Actor) waits for 0.02 s more at sequence_test.cpp:"));
  RunFrames(1);
  // Both waits end in frame 30, as 0.49 s is 29.4 frames. They resume in the order they were
  // started, not by length.
  EXPECT_THAT(trace, ElementsAre("negative", "real", "first", "second"));
}

TEST_F(Sequences, OneThatEndsWhenAskedReturnsToItsCallerFromItsNextWaitOrCall) {
  ending = false;
  actor->Run(actor->Call(EndingOnCue()));
  EXPECT_THAT(trace, ElementsAre("first"));
  ending = true;
  // The call is under way when the condition turns true. The callee finishes, and the sequence
  // ends on its return, so "after the call" is never traced and the caller goes on.
  RunFrames(2);
  // The callee has no condition of its own and ends as usual.
  EXPECT_THAT(trace, ElementsAre("first", "callee", "unwound", "caller"));

  trace.clear();
  actor->Run(actor->Call(EndingAtOnce()));
  // The condition holds from the start, so the sequence ends at its first wait and the caller
  // finishes within Run, without a frame.
  EXPECT_THAT(trace, ElementsAre("caller"));
  EXPECT_THAT(TakeErrors(), IsEmpty());
  EXPECT_THAT(Scheduler::DescribeRunning(), IsEmpty());
  ending = false;
}
