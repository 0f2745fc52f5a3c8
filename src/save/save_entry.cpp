/*
 * Describes how a checkpoint is stored and captioned. The save date is stored as a tick count, so
 * Ticks and SetTicks stand between the entry's clock time and the number in the file, and SetTicks
 * refuses a number outside the years 1 to 9999.
 */
#include "save/save_entry.h"

#include "engine/world/describe.h"
#include "save/serializer/byte_stream.h"

namespace {

// A saved date counts 100 ns ticks from the start of the year 1.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::chrono::local_seconds kFirstTick = std::chrono::local_days(std::chrono::year(1) / 1 / 1);
// The end of the year 9999, past which no saved date can lie.
constexpr std::int64_t kTicksEnd =
    (std::chrono::local_days(std::chrono::year(10000) / 1 / 1) - kFirstTick).count() * kTicksPerSecond;

std::int64_t Ticks(const SaveEntry& entry) { return (entry.When - kFirstTick).count() * kTicksPerSecond; }
void SetTicks(SaveEntry& entry, std::int64_t ticks) {
  if (ticks < 0 || ticks >= kTicksEnd) throw BadSaveData("a date is out of range");
  // The division drops what is below a second: 25,000,000 ticks give 2 seconds after the first
  // tick.
  entry.When = kFirstTick + std::chrono::seconds(ticks / kTicksPerSecond);
}

}  // namespace

DESCRIBE_RECORD(SaveEntry) {
  STORED(Data);
  STORED(Level);
  STORED(Name);
  type.StoredProperty("When", Ticks, SetTicks).isProperty = false;
}

std::string SaveEntry::Caption() const {
  const auto day = std::chrono::floor<std::chrono::days>(When);
  const std::chrono::year_month_day date(day);
  // What is left after the whole days, so the hours run from 0 to 23.
  const std::chrono::hh_mm_ss time(When - day);
  return fmt::format("{} - {} - {}-{:02}-{:02} {:02}:{:02}", Name, Level, int{date.year()}, unsigned{date.month()},
                     unsigned{date.day()}, time.hours().count(), time.minutes().count());
}
