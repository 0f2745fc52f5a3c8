/*
 * Plays a test tone through a loopback device and measures what comes out. Listen runs one world
 * frame and then renders a sixtieth of a second of samples, so game and sound advance together and
 * times can be counted in frames, 60 to the second. Tests that listen open the loopback first; the
 * one about a clip's length counts world frames alone.
 */
#include "engine/audio/audio.h"

#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/world/time.h"
#include "support/world_test.h"

namespace {

// RMS
struct Heard {
  float left = 0, right = 0;

  // Joins both channels by their power, so 0.3 and 0.4 make 0.5, and a sound can be compared
  // however it is spread between left and right.
  float Both() const { return std::hypot(left, right); }
};

constexpr float kSilence = 1e-3f;

class AudioTest : public WorldTest {
 protected:
  AudioTest() {
    Audio::listenerVolume = 1;
    World::Create("Ear")->Add<SoundListener>();
    source = World::Create("Speaker")->Add<SoundSource>();
    source->SetClip(SoundClip::Load("Sounds/test_sounds/tone"));
    source->loop = true;
  }
  // The pause flag is static and would otherwise carry over into the next test.
  ~AudioTest() override {
    Audio::CloseDevice();
    Audio::paused = false;
  }

  static Heard Listen(int frames) {
    // One frame of stereo, left and right in turn: at a rate of 48000 that is 1600 floats, 800 for
    // each side.
    std::vector<float> samples(2 * Audio::kLoopbackRate / 60);
    Heard sum;
    for (int frame = 0; frame < frames; ++frame) {
      RunFrames(1);
      Audio::Render(samples);
      for (std::size_t i = 0; i < samples.size(); ++i) (i % 2 ? sum.right : sum.left) += samples[i] * samples[i];
    }
    // Half of all samples, since each side is averaged over its own.
    const float count = static_cast<float>(frames * samples.size()) / 2;
    return {std::sqrt(sum.left / count), std::sqrt(sum.right / count)};
  }
  // Once the device has glided to its new gains.
  Heard HeardFrom(Vec3 place) {
    source->object->SetPosition(place);
    source->Play();
    Listen(3);
    return Listen(12);
  }

  Ref<SoundSource> source;
};

TEST_F(AudioTest, VolumeFallsInAStraightLineBetweenTheTwoDistances) {
  ASSERT_TRUE(Audio::OpenLoopback());
  source->spatialBlend = 1;
  const float full = HeardFrom({}).Both();
  ASSERT_GT(full, 0.05f);
  // Full up to 2 and silent from 20 on; between them the share is (20 - distance) / 18, so 6.5
  // gives 13.5 / 18 = 0.75.
  for (const auto& [distance, share] : {std::pair{2.f, 1.f}, {6.5f, 0.75f}, {11.f, 0.5f}, {20.f, 0.f}, {50.f, 0.f}}) {
    EXPECT_NEAR(HeardFrom({0, distance, 0}).Both() / full, share, 0.01f) << distance;
  }
  const Heard aside = HeardFrom({-10, 0, 0});
  EXPECT_GT(aside.left, 1.5f * aside.right);

  source->spatialBlend = 0.5f;
  // At 50 the placed half is silent, which leaves the unplaced half.
  EXPECT_NEAR(HeardFrom({0, 50, 0}).Both() / full, 0.5f, 0.01f);
  source->spatialBlend = 0;
  const Heard unplaced = HeardFrom({-50, 0, 0});
  EXPECT_NEAR(unplaced.Both() / full, 1, 0.01f);
  EXPECT_NEAR(unplaced.left, unplaced.right, kSilence);
  Audio::listenerVolume = 0.25f;
  EXPECT_NEAR(HeardFrom({}).Both() / full, 0.25f, 0.01f);
}

TEST_F(AudioTest, AScheduledClipIsHeardFromItsStartToItsEndAndFromWhereItWasSought) {
  ASSERT_TRUE(Audio::OpenLoopback());
  source->SetClip(SoundClip::Load("Sounds/test_sounds/late_tone"));
  source->PlayAt(Audio::Now() + 0.5);
  source->EndAt(Audio::Now() + 0.75);
  source->Seek(1.1);

  EXPECT_LT(Listen(30).Both(), kSilence);
  // A clip that waits for its start already counts as playing.
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_GT(Listen(1).Both(), 0.05f);
  // With the frames before and the one after, 30 + 1 + 13 + 1 = 45 have passed, which is the end
  // at 0.75 seconds.
  Listen(13);
  EXPECT_GT(Listen(1).Both(), 0.05f);
  EXPECT_FALSE(source->IsPlaying());
  Listen(1);
  EXPECT_LT(Listen(10).Both(), kSilence);
}

TEST_F(AudioTest, AClipLastsAsLongWithoutADeviceAndWhileTheGameIsPaused) {
  for (const bool withDevice : {false, true}) {
    if (withDevice) ASSERT_TRUE(Audio::OpenLoopback());
    Time::scale = 0;
    // The fixture makes the source loop, and a looping clip would not end.
    source->loop = false;
    source->pitch = 2;
    source->Play();
    // At double pitch the clip is over after 30 frames, so it must still play at 29.
    RunFrames(29);
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
  }
}

TEST_F(AudioTest, PauseHoldsAllButWhatIgnoresItAndDeactivationStops) {
  ASSERT_TRUE(Audio::OpenLoopback());
  source->Play();
  Listen(6);
  Audio::paused = true;
  Listen(1);
  EXPECT_LT(Listen(6).Both(), kSilence);
  // Six frames were played before the pause, 6 / 60 = 0.1; those run under the pause add nothing.
  EXPECT_NEAR(source->Playhead(), 0.1, 1e-4);

  source->ignoreListenerPause = true;
  EXPECT_GT(Listen(6).Both(), 0.05f);

  source->object->SetActive(false);
  // Play on an inactive object must not start anything.
  source->Play();
  Listen(1);
  EXPECT_LT(Listen(6).Both(), kSilence);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, SnapshotsBlendOverTimeAndOnlyTheReverbGroupEchoes) {
  ASSERT_TRUE(Audio::OpenLoopback());
  Mixer& mixer = Mixer::Load("MasterMixer");
  mixer.BlendTo("Default", 0);
  source->output = mixer.Group("Music");
  const float plain = HeardFrom({}).Both();
  MixerSnapshot::Load("MasterMixer/GameOver")->BlendIn(2);
  Listen(60);
  // One of the two seconds has passed, so the volume is halfway from 1 to 0.25.
  EXPECT_NEAR(source->output->settings.volume, 0.625f, 0.01f);
  Listen(60);
  EXPECT_LT(HeardFrom({}).Both(), 0.26f * plain);
  mixer.BlendTo("Default", 0);

  for (const std::string group : {"Sounds", "Sounds_Reverb"}) {
    source->output = mixer.Group(group);
    HeardFrom({});
    source->Stop();
    // Lets the tone itself die away, so that what the next six frames hold is the echo.
    Listen(6);
    EXPECT_EQ(Listen(6).Both() > kSilence, group == "Sounds_Reverb") << group;
  }
}

}  // namespace
