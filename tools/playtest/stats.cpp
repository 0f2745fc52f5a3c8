/*
 * Gathers timings under the name of the level being played and prints a table row for each level.
 * Saves and restores arrive through the serializer's events, the rest through AddFrame. Print
 * boils the samples down to percentiles, where a share of 1 means the largest one seen.
 */
#include "stats.h"

#include <sys/resource.h>

#include "engine/world/levels.h"
#include "save/level_serializer.h"

namespace {

double Percentile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0;
  std::ranges::sort(samples);
  // The index rounds down: of 10 samples a share of 0.99 takes index 8, the second largest.
  return samples[static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1))];
}

}  // namespace

Stats::Stats() {
  LevelSerializer::onSnapshotTimed.Add(
      [this](LevelSerializer::Milliseconds time) { Current().saves.push_back(time.count()); });
  LevelSerializer::onRestoreTimed.Add(
      [this](LevelSerializer::Milliseconds time) { Current().restores.push_back(time.count()); });
}

Stats::Level& Stats::Current() { return levels_.FindOrAdd(Levels::Name()); }

void Stats::AddFrame(const Frame& frame) {
  Level& level = Current();
  // A load is the frame that makes the objects and the next, with their start steps and the first picture.
  if (Levels::LoadCount() != std::exchange(loadCount_, Levels::LoadCount())) {
    loadingFramesLeft_ = 2;
    // The entry has to exist before the frames add to it: 300 and 40 ms make one load of 340, kept
    // out of the logic and draw samples.
    level.loads.push_back(0);
  }
  if (loadingFramesLeft_ > 0) {
    --loadingFramesLeft_;
    level.loads.back() += frame.logic + frame.draw;
  } else {
    level.logic.push_back(frame.logic);
    level.logicThread.push_back(frame.logicThread);
    level.draw.push_back(frame.draw);
    level.drawCalls.push_back(frame.drawCalls);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // The process's highest mark so far, which never falls, so a level also shows what earlier ones
  // reached.
  level.peakKilobytes = usage.ru_maxrss;
}

void Stats::Print() const {
  if (levels_.empty()) return;
  fmt::print("{:<24}{:>8}{:>15}{:>16}{:>15}{:>11}{:>9}{:>12}{:>9}\n", "level", "load ms", "logic ms 50/99",
             "thread ms 50/99", "draw ms 50/99", "draw calls", "save ms", "restore ms", "peak MB");
  for (const auto& [name, level] : levels_) {
    fmt::print("{:<24}{:>8.0f}{:>9.3f}{:>6.2f}{:>10.3f}{:>6.2f}{:>9.1f}{:>6.1f}{:>11.0f}{:>9.2f}{:>12.2f}{:>9}\n", name,
               Percentile(level.loads, 1), Percentile(level.logic, 0.5), Percentile(level.logic, 0.99),
               Percentile(level.logicThread, 0.5), Percentile(level.logicThread, 0.99), Percentile(level.draw, 0.5),
               Percentile(level.draw, 0.99), Percentile(level.drawCalls, 1), Percentile(level.saves, 1),
               Percentile(level.restores, 1), level.peakKilobytes / 1024);
  }
}
