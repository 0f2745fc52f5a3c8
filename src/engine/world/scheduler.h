#pragma once

#include <string>
#include <vector>

#include "engine/world/ref.h"
#include "engine/world/sequence.h"

class Component;

// Runs the sequences. Game code reaches it through Component.
class Scheduler {
 public:
  enum class Phase { PhysicsStep, Frame, EndOfFrame };

  static SequenceHandle Start(Component& host, Sequence sequence);
  static void StopAllOf(const Component& host);
  // Resumes, in the order they were started, the sequences whose wait is over.
  static void Resume(Phase phase);
  // One line for each running sequence: its host, where it stands and what it waits for.
  static std::vector<std::string> DescribeRunning();

 private:
  friend class SequenceHandle;
  static void Advance(const std::shared_ptr<RunningSequence>& run);
  static void Stop(RunningSequence& run);
  static void ResumeThoseAwaiting(const std::shared_ptr<RunningSequence>& ended);
};
