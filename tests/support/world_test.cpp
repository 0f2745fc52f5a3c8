/*
 * Gives each test a world of its own: the constructor catches the log, moves the data folder to a
 * new temporary one, mounts the data and sets the random seed and the time scale, and the
 * destructor clears the world and deletes the folder. The helpers then build or load objects and
 * drive them frame by frame, with no waiting for real time.
 */
#include "support/world_test.h"

#include <filesystem>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/game_service.h"
#include "engine/platform/input.h"
#include "engine/platform/preferences.h"
#include "engine/world/frame.h"
#include "engine/world/levels.h"
#include "engine/world/object_builder.h"
#include "engine/world/time.h"
#include "save/level_serializer.h"

WorldTest::WorldTest() {
  // Comes first, so that errors logged by the rest of the set-up count too.
  Log::Redirect([this](Log::Level level, std::string_view text) {
    logged.emplace_back(text);
    if (level == Log::Level::Error) errors_.emplace_back(text);
  });
  // mkdtemp writes the folder's real name over the X's, so this must be a string that can be
  // changed.
  std::string folder = std::filesystem::temp_directory_path() / "glimkin-test-XXXXXX";
  Application::SetDataFolder(mkdtemp(folder.data()));
  ReadSavesAgain();
  Resources::Mount(Files::ProgramFolder() + "/data");
  Levels::MountTestLevels(Files::ProgramFolder() + "/fixtures");
  Random::Seed(1);
  Time::scale = 1;
}

WorldTest::~WorldTest() {
  // The world goes before the errors are checked, so an error logged while it is torn down still
  // fails the test. The log is let go after that, as its callback holds this object.
  World::Clear();
  Input::Feed::ReleaseEverything();
  EXPECT_THAT(errors_, testing::IsEmpty());
  Log::Redirect({});
  std::filesystem::remove_all(Application::DataFolder());
}

void WorldTest::ReadSavesAgain() {
  Preferences::Forget();
  LevelSerializer::Forget();
  GameService::Forget();
}

void WorldTest::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame::Run();
}

// Rounds to the nearest whole number of frames, so a length a hair under a whole frame does not
// lose that frame.
void WorldTest::RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds / Time::kFrame))); }

void WorldTest::Build(const std::string& yaml) {
  World::Wake(ObjectBuilder::BuildLevel(DataNode::Parse(yaml, "test.yaml")));
}

void WorldTest::LoadLevel(const std::string& name) {
  Levels::Load(name);
  Frame::Run();
}
