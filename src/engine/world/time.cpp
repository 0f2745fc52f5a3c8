/*
 * Derives the player's date from the date last set and the real time at that moment.
 */
#include "engine/world/time.h"

namespace {
std::chrono::local_seconds dateWhenSet;
double setAt = 0;
}  // namespace

std::chrono::local_seconds Time::LocalDate() {
  // The cast drops fractions: 119 frames after setting, 1.98 seconds have passed and 1 is added.
  return dateWhenSet + std::chrono::seconds(static_cast<std::int64_t>(RealNow() - setAt));
}

std::chrono::hh_mm_ss<std::chrono::seconds> Time::LocalTimeOfDay() {
  const std::chrono::local_seconds now = LocalDate();
  return std::chrono::hh_mm_ss(now - std::chrono::floor<std::chrono::days>(now));
}

void Time::SetLocalDate(std::chrono::local_seconds date) {
  dateWhenSet = date;
  setAt = RealNow();
}
