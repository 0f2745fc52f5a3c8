#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/durable_file.h"
#include "save/save_entry.h"

// The table of checkpoints and the file that holds it. A missing file gives an empty table; a damaged one is set aside
// and replaced by an empty table.
class SaveFile {
 public:
  explicit SaveFile(const std::string& folder);

  // Logs a failure.
  bool Write();
  // Logs damage and gives nothing. The snapshots in the entries are not looked at.
  static std::optional<CheckpointTable> Parse(std::string_view content);

  CheckpointTable table;

 private:
  DurableFile file_;
};
