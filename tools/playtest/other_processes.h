#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "options.h"

// Runs the driver again and waits for it. True when it passed.
bool RunDriver(std::vector<std::string> words);

// Keeps the home folder as it was at each checkpoint of a route, and afterwards plays on from each in a new process.
class Resumer {
 public:
  Resumer(const Options& options, std::filesystem::path scratch);

  // The leg of that number ends with this checkpoint. False while it has not been written.
  bool ClaimCheckpoint(const std::string& name, int leg);
  // Leaves how the run ended in the home folder, for the process that started this one.
  void RecordEnding() const;
  // Throws unless every one ends as this run did.
  void PlayOnFromEachCheckpoint() const;

 private:
  struct Checkpoint {
    std::string name;
    std::filesystem::path home;
    int leg = 0;
  };

  const Options& options_;
  std::filesystem::path scratch_;
  std::vector<Checkpoint> written_;
};
