/*
 * Makes and checks the ids that name objects in saved games. A new id is a hash of four random
 * numbers, so random and named ids go through the same formatting.
 */
#include "save/guid.h"

#include <fmt/format.h>

#include <random>

namespace Guid {
namespace {

__extension__ using Bits = unsigned __int128;

constexpr Bits Join(std::uint64_t high, std::uint64_t low) { return Bits{high} << 64 | low; }

}  // namespace

// The 128-bit FNV-1a hash. Saved games hold these, so it can never change.
std::string FromName(std::string_view name) {
  Bits hash = Join(0x6c62272e07bb0142, 0x62b821756295c58d);
  // The letter is unsigned so that a byte of 0x80 or more changes just the low eight bits of the
  // hash.
  for (const unsigned char letter : name) hash = (hash ^ letter) * Join(0x0000000001000000, 0x000000000000013b);
  std::string text = fmt::format("{:016x}{:016x}", std::uint64_t(hash >> 64), std::uint64_t(hash));
  // The positions count the hyphens already put in, so they must go in ascending order.
  for (const int hyphenAt : {8, 13, 18, 23}) text.insert(hyphenAt, 1, '-');
  return text;
}

std::string New() {
  static std::random_device device;
  return FromName(fmt::format("{} {} {} {}", device(), device(), device(), device()));
}

bool IsWellFormed(std::string_view text) {
  constexpr std::string_view kPattern = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
  // The lengths must match too.
  return std::ranges::equal(text, kPattern, [](char letter, char wanted) {
    return wanted == '-' ? letter == '-' : (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'f');
  });
}

}  // namespace Guid
