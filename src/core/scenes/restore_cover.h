#pragma once

#include <vector>

#include "engine/world/ref.h"
#include "engine/world/sequence.h"

class SubGameScene;

// After a checkpoint has been put back, the picture of a level that starts covered stays covered until what the
// restore started has settled: the restored objects have heard OnDeserialized, and every sequence that one of them
// handed to WaitFor has ended. Then the cover lifts by itself and the main subroom hears OnRestored.
class RestoreCover {
 public:
  // The main subroom's first fade-in has just restored a checkpoint.
  static void HoldUntilSettled(Ref<SubGameScene> main);
  // For a restore step: the cover waits until this run has ended. Outside a restore it asks nothing.
  static SequenceHandle WaitFor(SequenceHandle settling);
  static bool IsSettling();

 private:
  static Sequence LiftWhenSettled(Ref<SubGameScene> main, bool covered);

  // It ends with its level.
  static inline SequenceHandle lifting_;
  static inline std::vector<SequenceHandle> runs_;
};
