#include <gmock/gmock.h>

#include "chapters/ch4/glasshouse_intro/particles.h"
#include "support/world_test.h"

namespace {

Ref<AnimationsFramework> Background() { return World::Get("BackgroundActor")->Get<AnimationsFramework>(); }
Ref<mono_4_00C_ParticleManager> Stream() { return World::Get("Particles")->Get<mono_4_00C_ParticleManager>(); }
long InFlight(const Ref<mono_4_00C_ParticleManager>& stream) {
  return std::ranges::count_if(stream->particles,
                               [](const Ref<mono_4_00C_Particle>& particle) { return particle->used; });
}

struct Pass {
  std::string name;
  // From the start of the fade-in.
  double at;
};

// Frame by frame from the load: when the intro began, which passes the background started and when, and when the
// exit was asked for.
struct Watched {
  double began = -1;
  double exit = -1;
  std::vector<Pass> passes;
};

class GlasshouseIntroTest : public WorldTest {
 protected:
  static Watched WatchTheIntro(float seconds) {
    Watched seen;
    std::string before;
    for (double clock = 0; clock < seconds; clock += Time::kFrame) {
      RunFrames(1);
      if (seen.began < 0 && AnimationsOf("GlimkinActor")->IsPlaying("swim")) seen.began = Time::Now();
      if (seen.exit < 0 && !GameSceneManager::exitLevel.empty()) seen.exit = Time::Now() - seen.began;
      if (seen.began < 0) continue;
      const std::string playing(Background()->Playing(1));
      if (!playing.empty() && playing != before) seen.passes.push_back({playing, Time::Now() - seen.began});
      before = playing;
    }
    return seen;
  }
};

// Whatever the draws, the first two passes are weed and the third is the face, which comes while the picture is still
// up: the fade-out of the exit begins 4 s after the fade-in, which itself waits for the sounds.
TEST_F(GlasshouseIntroTest, TheFaceIsTheThirdPassAndComesBeforeTheExit) {
  for (const int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    Random::Seed(seed);
    LoadLevel("4_00C_GlasshouseIntro");
    const Watched seen = WatchTheIntro(4.5f);
    ASSERT_GT(seen.began, 0) << seed;
    EXPECT_TRUE(IsInputLocked()) << seed;
    EXPECT_NEAR(seen.exit, 4, 2 * Time::kFrame) << seed;
    EXPECT_EQ(GameSceneManager::exitLevel, "4_03F_WateringStrawberries");
    ASSERT_GE(seen.passes.size(), 3u) << seed;
    for (int pass : {0, 1}) EXPECT_THAT(seen.passes[pass].name, testing::AnyOf("weed_mix", "weed2_mix")) << seed;
    EXPECT_EQ(seen.passes[2].name, "head_mix") << seed;
    EXPECT_LT(seen.passes[2].at, 4) << seed;
    // A weed lasts at most half a second, so that even after the longest gaps the face comes before the exit.
    for (int pass : {0, 1}) EXPECT_LE(seen.passes[pass + 1].at - seen.passes[pass].at, 2 + Time::kFrame) << seed;
    // The specks stream on through the exit's fade.
    EXPECT_GT(InFlight(Stream()), 0) << seed;
    for (std::size_t pass = 3; pass < seen.passes.size(); ++pass) EXPECT_NE(seen.passes[pass].name, "head_mix");
    TakeErrors();
  }
}

// The intro's stream has its twenty specks, and keeps about fifteen of them in flight, each on its circle about the
// middle of the picture.
TEST_F(GlasshouseIntroTest, TheIntroKeepsMostOfItsTwentySpecksInFlight) {
  LoadLevel("4_00C_GlasshouseIntro");
  const Ref<mono_4_00C_ParticleManager> stream = Stream();
  ASSERT_EQ(stream->particles.size(), 20u);
  RunSeconds(3);
  EXPECT_GT(InFlight(stream), 8);
  for (const Ref<mono_4_00C_Particle>& particle : stream->particles) {
    if (!particle->used) continue;
    const float radius = glm::length(Vec2(particle->object->Position()));
    EXPECT_NEAR(radius, particle->radius, 1e-3f);
    EXPECT_GE(radius, 1);
    EXPECT_LE(radius, 20);
    EXPECT_NEAR(particle->object->LocalScale().x, 1 - 0.55f * (20 - radius) / 20, 1e-3f);
  }
}

// Three specks, and a fifth that the gap after them hides from the manager. Emissions come faster than the specks come
// home, so all three are soon in flight; those emissions start none, and no flight is cut short to make room: a speck
// goes back to the rim only after it has reached the middle.
TEST_F(GlasshouseIntroTest, AnEmissionThatFindsEveryParticleInFlightStartsNone) {
  std::string yaml = "Stream:\n  mono_4_00C_ParticleManager: {}\n";
  for (const int k : {1, 2, 3, 5}) {
    yaml += fmt::format(
        "  /skel_4_00C_particle{}: {{skeleton: {{file: levels/4_00C_GlasshouseIntro/rigs/particle}}, "
        "mono_4_00C_Particle: {{}}}}\n",
        k);
  }
  Build(yaml);
  const Ref<mono_4_00C_ParticleManager> stream = World::Get("Stream")->Get<mono_4_00C_ParticleManager>();
  ASSERT_EQ(stream->particles.size(), 3u);

  std::vector<float> radii(3, 0);
  int framesAllInFlight = 0, emissionsMeanwhile = 0, homecomings = 0;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    const float before = stream->time;
    const bool allInFlight = InFlight(stream) == 3;
    RunFrames(1);
    if (allInFlight) {
      ++framesAllInFlight;
      if (stream->time > before) ++emissionsMeanwhile;
    }
    for (std::size_t k = 0; k < 3; ++k) {
      const Ref<mono_4_00C_Particle> particle = stream->particles[k];
      if (particle->radius > radii[k]) {
        EXPECT_LT(radii[k], 1) << "speck " << k << " was sent again at radius " << radii[k];
        if (frame > 0) ++homecomings;
      }
      radii[k] = particle->radius;
    }
  }
  EXPECT_GT(framesAllInFlight, 60);
  EXPECT_GT(emissionsMeanwhile, 5);
  EXPECT_GT(homecomings, 6);
  EXPECT_FALSE(World::Get("skel_4_00C_particle5")->Get<mono_4_00C_Particle>()->used);
}

// A manager with no particles under it emits nothing and says nothing.
TEST_F(GlasshouseIntroTest, AStreamWithoutParticlesIsQuiet) {
  Build("Empty: {mono_4_00C_ParticleManager: {}}");
  RunSeconds(1);
  EXPECT_TRUE(World::Get("Empty")->Get<mono_4_00C_ParticleManager>()->particles.empty());
}

}  // namespace
