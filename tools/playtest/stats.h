#pragma once

#include <vector>

#include "engine/base/name_map.h"

// What --stats measures, by level. Times are milliseconds.
class Stats {
 public:
  Stats();

  void AddFrame(double logic, double draw, int drawCalls);
  void Print() const;

 private:
  struct Level {
    std::vector<double> loads, logic, draw, drawCalls, saves, restores;
    long peakKilobytes = 0;
  };

  Level& Current();

  NameMap<Level> levels_;
  int loadCount_ = 0;
  int loadingFramesLeft_ = 0;
};
