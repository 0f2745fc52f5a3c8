/*
 * Passes each message to the listener if one is set, and otherwise to spdlog at the matching
 * level.
 */
#include "engine/base/log.h"

#include <spdlog/spdlog.h>

namespace Log {
namespace {
Listener redirected;
}

void Write(Level level, std::string_view text) {
  if (redirected) return redirected(level, text);
  // Indexed by Level, so the order must match that enum.
  constexpr std::array kLevels = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
  spdlog::log(kLevels[static_cast<std::size_t>(level)], text);
}

void Redirect(Listener listener) { redirected = std::move(listener); }

}  // namespace Log
