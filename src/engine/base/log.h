#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

// An error is something that should never happen in a sound game: any one fails a playtest.
namespace Log {

enum class Level { Info, Warning, Error };
using Listener = std::function<void(Level, std::string_view)>;

void Write(Level level, std::string_view text);
// Sends the log to `listener` in place of the terminal; an empty one gives it back.
void Redirect(Listener listener);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace Log
