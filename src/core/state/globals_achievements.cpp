/*
 * Reports achievements to the game service and keeps the progress behind two of them, a count of
 * killed larvae and the set of death names seen, in the preferences. The registering methods
 * update the shared state in Globals, report when a threshold is met exactly, and then write the
 * preference. LoadAchievementProgress reads both values back; Globals::LoadGame calls it before it
 * restores a checkpoint, so counting goes on from what was stored.
 */
#include "core/state/globals.h"
#include "engine/assets/data_node.h"
#include "engine/assets/resources.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/platform/game_service.h"
#include "engine/platform/preferences.h"

namespace {

constexpr char kLarvaeKey[] = "larvaeKilledCounter";
constexpr char kDeathsKey[] = "serializedDeathsDictionary";
constexpr int kLarvaeToKill = 100;
constexpr std::size_t kFacesOfDeath = 18;

// A name without an entry in achievements.yaml is passed on as it stands. An entry that is not a
// plain text makes Text() throw a DataError.
std::string ServiceIdentifierOf(const std::string& name) {
  const DataNode* identifier = Resources::Yaml("achievements.yaml").Find(name);
  return identifier ? identifier->Text() : name;
}

}  // namespace

void Globals::LoginToGameService() {
  GameService::Authenticate(
      [](bool succeeded) { Log::Info("{}", succeeded ? "Authentication successful" : "Failed to authenticate"); });
}

void Globals::SetAchievement(const std::string& name) {
  Log::Info("set achievement : {}", name);
  const std::string identifier = ServiceIdentifierOf(name);
  GameService::ReportProgress(identifier, 100, [identifier](bool succeeded) {
    Log::Info("SetAchievement: {} achievement: {}", succeeded ? "Reported" : "Failed to report", identifier);
  });
}

void Globals::AchievementLarvaKilledCounterIncrease() {
  // Equality makes the report go out once: the 100th kill sends it, the 101st finds 101 and sends
  // nothing.
  if (++larvaeKilledCounter == kLarvaeToKill) SetAchievement("ACHIEVEMENT_8_TASTY_LARVAE");
  Preferences::SetInt(kLarvaeKey, larvaeKilledCounter);
}

void Globals::AchievementDeathRegister(std::string_view deathAnimName) {
  // Has to come before the Set below, because an empty dictionary is what marks the first death.
  if (deathsDictionary.empty()) SetAchievement("ACHIEVEMENT_5_FIRST_BLOOD");
  // A death that nothing names, as a body that has played no animation dies, is no new face of death.
  if (deathAnimName.empty() || deathsDictionary.Contains(deathAnimName)) return;
  deathsDictionary.Set(deathAnimName, true);
  // Repeated names have returned above, so the size is 18 just when the eighteenth different name
  // goes in.
  if (deathsDictionary.size() == kFacesOfDeath) SetAchievement("ACHIEVEMENT_7_ALL_FACES_OF_DEATH");
  Preferences::SetString(kDeathsKey, SerializeDictionaryToString(deathsDictionary));
}

void Globals::LoadAchievementProgress() {
  larvaeKilledCounter = Preferences::GetInt(kLarvaeKey, larvaeKilledCounter);
  deathsDictionary = UnSerializeDictionaryFromString(Preferences::GetString(kDeathsKey, ""));
}

std::string Globals::SerializeDictionaryToString(const NameMap<bool>& dictionary) {
  std::string text;
  for (const auto& [name, value] : dictionary) text += fmt::format("{}:{}|", name, value ? "True" : "False");
  return text;
}

NameMap<bool> Globals::UnSerializeDictionaryFromString(std::string_view serializedDict) {
  NameMap<bool> dictionary;
  for (const std::string_view piece : Split(serializedDict, '|')) {
    const std::vector<std::string_view> parts = Split(piece, ':');
    // A piece that is not exactly a name and a value is dropped, so the bar after the last entry
    // does no harm.
    if (parts.size() == 2) dictionary.Set(parts[0], EqualsIgnoringCase(parts[1], "true"));
  }
  return dictionary;
}
