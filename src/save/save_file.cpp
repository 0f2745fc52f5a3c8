/*
 * Loads the table of checkpoints when it is constructed and writes the whole table back on each
 * Write.
 */
#include "save/save_file.h"

#include "save/serializer/corvel_serializer.h"

using StoredTable = NameMap<std::vector<SaveEntry>>;

SaveFile::SaveFile(const std::string& folder) : file_(folder + "/DARivo.vur", DurableFile::Keeping::TheLastGoodToo) {
  Log::Info("Saved games are kept in {}", folder);
  const DurableFile::Outcome outcome = file_.Read([this](std::string_view content) {
    std::optional<CheckpointTable> parsed = Parse(content);
    // Content that does not parse leaves the table as it was, which is empty at this point.
    if (parsed) table = std::move(*parsed);
    return parsed.has_value();
  });
  // The damaged file has been set aside, and the next start must find one.
  if (outcome == DurableFile::Outcome::Damaged || outcome == DurableFile::Outcome::Recovered) Write();
}

// The table goes in as its NameMap base, the same type that Parse asks for, so both sides agree on
// the stored type.
bool SaveFile::Write() { return file_.Write(AsText(CorvelSerializer::Serialize<StoredTable>(table))); }

std::optional<CheckpointTable> SaveFile::Parse(std::string_view content) {
  std::optional<StoredTable> stored = CorvelSerializer::Deserialize<StoredTable>(AsBytes(content));
  return stored ? std::optional(CheckpointTable{std::move(*stored)}) : std::nullopt;
}
