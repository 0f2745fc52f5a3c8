/*
 * Loads three levels in turn and checks that a source playing in each carries the expected clip
 * and that the volume is above zero.
 */
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "support/cellar_test.h"

using FrontEndTest = CellarTest;

TEST_F(FrontEndTest, EachScreenIsHeard) {
  const std::pair<const char*, const char*> screens[] = {
      {"company", "kindle"}, {"gammascreen", "house"}, {"Titlescreen", "Glimkin_theme"}};
  for (const auto& [level, clip] : screens) {
    LoadLevel(level);
    RunSeconds(1.5f);
    std::vector<std::string> playing;
    for (const Ref<SoundSource>& source : World::All<SoundSource>()) {
      if (source->IsPlaying()) playing.push_back(source->Clip()->path);
    }
    EXPECT_THAT(playing, testing::Contains(testing::HasSubstr(clip))) << level;
    EXPECT_GT(Globals::AudioVolume(), 0) << level;
  }
  // The flag is static and outlives the test, so it is cleared here.
  CursorManager::effortCursor = false;
}
