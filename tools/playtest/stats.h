#pragma once

#include <vector>

#include "engine/base/name_map.h"

// What --stats measures, by level. Times are milliseconds.
class Stats {
 public:
  Stats();

  struct Frame {
    // Logic is the frame less its drawing; its thread time is what this thread ran of it, which a loaded machine's
    // other programs do not lengthen.
    double logic = 0, logicThread = 0, draw = 0;
    int drawCalls = 0;
  };

  void AddFrame(const Frame& frame);
  void Print() const;

 private:
  struct Level {
    std::vector<double> loads, logic, logicThread, draw, drawCalls, saves, restores;
    long peakKilobytes = 0;
  };

  Level& Current();

  NameMap<Level> levels_;
  int loadCount_ = 0;
  int loadingFramesLeft_ = 0;
};
