#pragma once

#include <string>
#include <vector>

#include "job.h"

struct BakeReport {
  int baked = 0;
  std::vector<std::string> errors;
};

// Brings `outputFolder` up to date with the first of the source folders, and removes from it whatever no source makes.
// What was made from what is kept beside it, in "<outputFolder>.manifest".
BakeReport BakeFolder(const SourceFolders& sources, const std::string& outputFolder);
