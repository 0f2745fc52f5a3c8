/*
 * Keeps one list of open holds, oldest first, and answers from it what input is held back. Scoped
 * locks close by ticket, unscoped requests newest first and fades oldest first, while a sequence
 * run can also give back the locks it owns.
 */
#include "core/input/input_lock.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

enum class Kind { Scoped, Unscoped, Fade };

struct Hold {
  std::uint64_t ticket;
  std::source_location where;
  InputLock::Holds holds;
  Kind kind;
  SequenceHandle owner;
};

// Never destroyed, because sequences that hold a lock can outlive the statics.
std::vector<Hold>& holds = *new std::vector<Hold>;
// Goes on counting through ResetAll. If it began again at 0, a voided lock with ticket 0 would,
// when destroyed, erase the new hold that had got the same number.
std::uint64_t nextTicket = 0;
bool overlookingTaps = false;

std::uint64_t Open(std::source_location where, InputLock::Holds what, Kind kind) {
  holds.push_back({nextTicket, where, what, kind, {}});
  return nextTicket++;
}

}  // namespace

InputLock::InputLock(std::source_location where) : InputLock(Holds{}, where) {}

InputLock::InputLock(Holds what, std::source_location where) : ticket_(Open(where, what, Kind::Scoped)) {}

InputLock::~InputLock() {
  std::erase_if(holds, [this](const Hold& hold) { return hold.ticket == ticket_; });
}

void InputLock::BelongTo(SequenceHandle run) {
  for (Hold& hold : holds) {
    if (hold.ticket == ticket_) hold.owner = run;
  }
}

bool InputLock::TapsHeld() {
  return !overlookingTaps && std::ranges::any_of(holds, [](const Hold& hold) { return hold.holds.taps; });
}

bool InputLock::StickHeld() { return !holds.empty(); }

bool InputLock::WalksHeld() {
  return std::ranges::any_of(holds, [](const Hold& hold) { return hold.holds.walks; });
}

void InputLock::OpenUnscoped(std::source_location where) { Open(where, Holds{}, Kind::Unscoped); }

void InputLock::CloseUnscoped() {
  // With an unscoped hold, a fade and a second unscoped hold open, three calls remove the second
  // unscoped one, then the first, then the fade. base() points one past the hold found, hence
  // std::prev.
  const auto newest = std::ranges::find(holds.rbegin(), holds.rend(), Kind::Unscoped, &Hold::kind);
  if (newest == holds.rend()) return CloseForAFade();
  holds.erase(std::prev(newest.base()));
}

void InputLock::OpenForAFade(std::source_location where) { Open(where, Holds{}, Kind::Fade); }

void InputLock::CloseForAFade() {
  const auto oldest = std::ranges::find(holds, Kind::Fade, &Hold::kind);
  if (oldest != holds.end()) holds.erase(oldest);
}

void InputLock::GiveBackLocksOf(const SequenceHandle& run) {
  // Holds without an owner carry an empty handle too, so an empty run would match and drop them
  // all.
  if (run == SequenceHandle()) return;
  std::erase_if(holds, [&](const Hold& hold) { return hold.owner == run; });
}

Sequence HandBackInputLock() {
  co_await EndOfFrame();
  InputLock::GiveBackLocksOf(CurrentSequence());
}

// A level that is left from the menu never hears it close.
void InputLock::ResetAll() {
  holds.clear();
  overlookingTaps = false;
}

void InputLock::OverlookWhileMenuShows(bool overlook) { overlookingTaps = overlook; }

std::vector<std::string> InputLock::Holders() {
  std::vector<std::string> where;
  for (const Hold& hold : holds) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    const std::string_view file = hold.where.file_name();
    where.push_back(fmt::format("{}:{}", file.substr(file.rfind('/') + 1), hold.where.line()));
  }
  return where;
}
