#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/durable_file.h"
#include "save/save_entry.h"

// The table of checkpoints and the file that holds it, with the last good one beside it. A missing file gives an empty
// table. A damaged one is set aside and replaced by the last good one, or by an empty table when that is damaged too.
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
