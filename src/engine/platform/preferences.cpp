/*
 * Keeps typed settings in memory and in a text file. The first use of any getter or setter creates
 * the Store, which reads and parses the file. Setters change memory alone, and Flush prints and
 * writes the settings if they differ from what is known to be on the disk. The data folder must
 * therefore be set before the first use.
 */
#include "engine/platform/preferences.h"

#include <fmt/format.h>

#include <charconv>
#include <map>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/platform/application.h"
#include "engine/platform/durable_file.h"

// The file has a line "<kind> <key> <value>" for each setting, and a last line that tells it from one cut short.
namespace Preferences {
namespace {

using Settings = std::map<std::string, Setting, std::less<>>;

constexpr std::string_view kLastLine = "end\n";

// Text stands in quotes, with "%" and two hexadecimal digits for what would break a line into the wrong pieces.
std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  // "a b" becomes "a%20b" in its quotes, so a printed line always splits into three words at its
  // spaces. A quote mark inside needs no code, as Unquote strips only the outer two.
  for (const unsigned char letter : text)
    quoted += letter <= ' ' || letter == '%' ? fmt::format("%{:02x}", letter) : std::string(1, letter);
  return quoted + '"';
}

template <class Number, class... Base>
std::optional<Number> ParseNumber(std::string_view text, Base... base) {
  Number number{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, base...);
  // The number must fill the whole text: "12x" is refused and not read as 12.
  return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

std::optional<std::string> Unquote(std::string_view quoted) {
  if (quoted.size() < 2 || !quoted.starts_with('"') || !quoted.ends_with('"')) return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] != '%') {
      text += quoted[i];
      continue;
    }
    // A code cut short takes in the closing quote, as 2" does, and is refused because that is no
    // digit.
    const auto code = ParseNumber<unsigned char>(quoted.substr(i + 1, 2), 16);
    if (!code) return std::nullopt;
    text += static_cast<char>(*code);
    i += 2;
  }
  return text;
}

std::optional<Setting> ParseSetting(std::string_view kind, std::string_view text) {
  if (kind == "int") return ParseNumber<int>(text);
  if (kind == "float") return ParseNumber<float>(text);
  if (kind == "string") return Unquote(text);
  return std::nullopt;
}

std::optional<std::pair<std::string, Setting>> ParseLine(std::string_view line) {
  const std::vector<std::string_view> words = Split(line, ' ');
  // An empty text still counts as a word, because it is printed as two quotes.
  if (words.size() != 3) return std::nullopt;
  std::optional<std::string> key = Unquote(words[1]);
  std::optional<Setting> setting = ParseSetting(words[0], words[2]);
  if (!key || !setting) return std::nullopt;
  return std::pair(std::move(*key), std::move(*setting));
}

struct Parsed {
  Settings settings;
  std::size_t linesLeftOut = 0;
  bool isWhole = true;
};

// A line that does not read costs only itself. A file that was cut short loses its last line too, for a number that
// was cut can still read.
Parsed Parse(std::string_view content) {
  Parsed parsed;
  if (content.ends_with(kLastLine)) {
    content.remove_suffix(kLastLine.size());
  } else {
    parsed.isWhole = false;
    // From "int "a" 1", a line break and "int "b" 2" the first line is kept and the second
    // dropped, as its number may have been 25.
    const std::size_t cutAt = content.rfind('\n') + 1;  // 0 when there is no line break
    if (cutAt < content.size()) ++parsed.linesLeftOut;
    content = content.substr(0, cutAt);
  }
  for (const std::string_view line : Split(content, '\n')) {
    if (std::optional<std::pair<std::string, Setting>> setting = ParseLine(line)) {
      // If a key stands on two lines, the later one wins.
      parsed.settings.insert_or_assign(std::move(setting->first), std::move(setting->second));
    } else {
      parsed.isWhole = false;
      ++parsed.linesLeftOut;
    }
  }
  return parsed;
}

std::string Print(const Settings& settings) {
  std::string content;
  for (const auto& [key, setting] : settings) {
    if (const auto* whole = std::get_if<int>(&setting)) content += fmt::format("int {} {}\n", Quote(key), *whole);
    // A float is printed with the fewest digits that read back as the same value, so it survives
    // being saved and loaded.
    if (const auto* real = std::get_if<float>(&setting)) content += fmt::format("float {} {}\n", Quote(key), *real);
    if (const auto* text = std::get_if<std::string>(&setting))
      content += fmt::format("string {} {}\n", Quote(key), Quote(*text));
  }
  return content.append(kLastLine);
}

struct Store {
  Store() {
    // Returning false makes the file be set aside as damaged, but the settings that could be read
    // stay in memory. `onDisk` is then still empty, so Flush sees a difference if any were kept.
    file.Read([this](std::string_view content) {
      Parsed parsed = Parse(content);
      settings = std::move(parsed.settings);
      // What was kept is written at the next flush, in place of the damaged file.
      if (parsed.isWhole) onDisk = settings;
      if (!parsed.isWhole)
        Log::Warning("The preferences keep the {} settings that can be read, and leave out {} lines", settings.size(),
                     parsed.linesLeftOut);
      return parsed.isWhole;
    });
  }

  DurableFile file{Application::DataFolder() + "/preferences.txt"};
  Settings settings;
  Settings onDisk;
};

std::unique_ptr<Store> store;

Settings& All() {
  // Read on first use, and again on the first use after Forget.
  if (!store) store = std::make_unique<Store>();
  return store->settings;
}

template <class T>
T Get(std::string_view key, T fallback) {
  const std::optional<Setting> setting = Find(key);
  // A setting of another type gives the fallback: one stored as an int is not converted for
  // GetFloat.
  return setting && std::holds_alternative<T>(*setting) ? std::get<T>(*setting) : fallback;
}

}  // namespace

int GetInt(std::string_view key, int fallback) { return Get(key, fallback); }
float GetFloat(std::string_view key, float fallback) { return Get(key, fallback); }
std::string GetString(std::string_view key, std::string_view fallback) { return Get(key, std::string(fallback)); }

std::optional<Setting> Find(std::string_view key) {
  const auto entry = All().find(key);
  // The setting is copied out, so the caller's value outlasts later changes to the map.
  return entry == All().end() ? std::nullopt : std::optional(entry->second);
}

bool HasKey(std::string_view key) { return All().contains(key); }

void SetInt(std::string_view key, int value) { All()[std::string(key)] = value; }
void SetFloat(std::string_view key, float value) { All()[std::string(key)] = value; }
void SetString(std::string_view key, std::string_view value) { All()[std::string(key)] = std::string(value); }
void DeleteKey(std::string_view key) { All().erase(std::string(key)); }
void DeleteAll() { All().clear(); }

void Flush() {
  // With no store nothing has been read or set, so there is nothing to write.
  if (!store || store->settings == store->onDisk) return;
  // `onDisk` moves on only after a successful write, so a failed one is tried again at the next
  // flush.
  if (store->file.Write(Print(store->settings))) store->onDisk = store->settings;
}

// Changes that have not been flushed are lost.
void Forget() { store.reset(); }

}  // namespace Preferences
