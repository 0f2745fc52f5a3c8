/*
 * Bakes short scores and sound tables in a temporary folder and measures the resulting WAV files:
 * pitch by counting waves, loudness by mean and peak, and seams by comparing the ends of a loop.
 * Further tests check that unchanged clips are left alone and that mistakes are told with their
 * line. Most go through Bake, which writes the source and returns the errors, and then Samples,
 * which reads one clip back.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <span>

#include "bakery.h"
#include "engine/audio/wave_header.h"

namespace fs = std::filesystem;

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Samples in a second; the tests write times as parts of it, so kRate / 4 is a quarter of a
// second.
constexpr std::size_t kRate = 44100;

std::string Contents(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

// The span must not be empty, as the sum is divided by its size.
float Rms(std::span<const float> samples) {
  double sum = 0;
  for (const float sample : samples) sum += sample * sample;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float Peak(std::span<const float> samples) {
  // max compares by size but gives back the sample with its sign, so the sign is taken off once
  // more: of -0.8 and 0.5 it returns -0.8, and the peak is 0.8. The span must not be empty.
  return std::abs(std::ranges::max(samples, {}, [](float sample) { return std::abs(sample); }));
}

// Counts the steps from below zero to zero or above, one for each wave of a plain tone. Over half
// a second, one rise more or less shifts the result by 2 Hz, which the tests' tolerance of 3
// allows for.
float Hertz(std::span<const float> samples) {
  int rises = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
  return static_cast<float>(rises * kRate) / static_cast<float>(samples.size());
}

class ScoreTest : public testing::Test {
 protected:
  ScoreTest() {
    std::string pattern = fs::temp_directory_path() / "glimkin-score-XXXXXX";
    folder = mkdtemp(pattern.data());
    fs::create_directories(folder / "in/level");
  }
  ~ScoreTest() override { fs::remove_all(folder); }

  // Replaces the source and bakes the folder. The second folder, "assets", is there to be read
  // from and is not baked itself; its path is relative, so the tests must run where it can be
  // found.
  std::vector<std::string> Bake(const std::string& text, const std::string& file = "sounds.score") const {
    std::ofstream(folder / "in/level" / file) << text;
    return BakeFolder({{folder / "in", "assets"}}, folder / "out").errors;
  }
  // A clip lies in a folder named after its score: "tune" of level/sounds.score is
  // level/sounds/tune.wav.
  fs::path FileOf(const std::string& clip) const { return folder / "out/level/sounds" / (clip + ".wav"); }
  // Its first channel.
  std::vector<float> Samples(const std::string& clip) const {
    const std::string bytes = Contents(FileOf(clip));
    WaveHeader header;
    bytes.copy(reinterpret_cast<char*>(&header), sizeof header);
    std::vector<float> samples;
    // Steps by whole frames and reads the first 16 bits of each. With two channels a frame has 4
    // bytes, so bytes 0-1, 4-5 and so on are taken.
    for (std::size_t at = 0; at < header.dataSize; at += header.frameSize) {
      std::int16_t sample = 0;
      std::memcpy(&sample, &bytes[sizeof header + at], sizeof sample);
      // Brings the sample into the range from -1 to just under 1.
      samples.push_back(static_cast<float>(sample) / 32768);
    }
    return samples;
  }

  fs::path folder;
};

TEST_F(ScoreTest, NotesComeAtTheirPitchAndTime) {
  ASSERT_THAT(Bake("tune tempo=120: beep tone=0 A4:2 - # a rest\n  | C#5:2"), IsEmpty());
  const std::vector<float> tune = Samples("tune");
  // At tempo 120 a beat is half a second: two beats of A4, one of rest and two of C#5 make 2.5
  // seconds. The comment and the bar line must add nothing.
  ASSERT_NEAR(tune.size(), 2.5 * kRate, 100);
  EXPECT_NEAR(Hertz(std::span(tune).subspan(kRate / 4, kRate / 2)), 440, 3);
  // The rest lasts from 1.0 to 1.5 seconds. The window from 1.1 to 1.35 lies well inside it and
  // must be wholly silent.
  EXPECT_EQ(Peak(std::span(tune).subspan(kRate * 11 / 10, kRate / 4)), 0);
  EXPECT_NEAR(Hertz(std::span(tune).subspan(kRate * 7 / 4, kRate / 2)), 554.4, 3);
}

TEST_F(ScoreTest, EveryInstrumentSoundsAtItsExtremesAndNothingClips) {
  const std::string orchestra = Contents("assets/sounds/orchestra.orc");
  // The names are taken from the orchestra itself, so an instrument added there is tested without
  // a change here.
  const std::regex heading(R"(\ninstr (\w+))");
  std::string score;
  std::vector<std::string> names;
  for (std::sregex_iterator match(orchestra.begin(), orchestra.end(), heading), end; match != end; ++match) {
    // One clip for each instrument and named after it, with a low, slow, long layer and a high,
    // quick, short one at double volume.
    score += fmt::format("{0} vol=2: {0} pitch=.25 tone=0 rate=.2 len=1; {0} pitch=3 to=5 tone=1 rate=5 len=.1\n",
                         names.emplace_back(match->str(1)));
  }
  ASSERT_THAT(Bake(score), IsEmpty());
  ASSERT_FALSE(names.empty());
  // Allows peaks from 0.19 to 0.81: clearly heard, yet short of full scale at 1.
  for (const std::string& name : names) EXPECT_THAT(Peak(Samples(name)), testing::FloatNear(0.5f, 0.31f)) << name;
}

TEST_F(ScoreTest, LoopsHaveNoSeamAndEffectsStandAboveMusicAndAmbience) {
  ASSERT_THAT(Bake("effect loop=2.01: hum tone=0\n"
                   "theme music room=0: hum tone=0; chime vol=.01 - C4\n"
                   "room ambience loop=2 room=0: hum tone=0\n"
                   "tail loop=1: bell at=.9"),
              IsEmpty());
  const std::vector<float> effect = Samples("effect"), theme = Samples("theme"), tail = Samples("tail");
  // The theme gives no loop length. Its rest and its note are two beats, which must come out as
  // exactly two seconds with no ringing added after them.
  EXPECT_EQ(theme.size(), 2 * kRate);
  EXPECT_GT(Rms(effect), 3 * Rms(theme));
  EXPECT_GT(Rms(theme), 2 * Rms(Samples("room")));

  // The last sample is followed by the first when the clip repeats, so a large step between them
  // would be heard as a click.
  EXPECT_NEAR(effect.front(), effect.back(), 0.05f * Peak(effect));
  // Goes through the clip in tenths of a second. A fade at either end would also close the seam,
  // but would show here as a quiet slice.
  for (std::size_t at = 0; at + kRate / 10 < effect.size(); at += kRate / 10) {
    EXPECT_GT(Rms(std::span(effect).subspan(at, kRate / 10)), 0.6f * Rms(effect)) << at;
  }
  // The bell starts 0.1 seconds before the loop ends, so most of its ringing has to wrap round to
  // the beginning.
  EXPECT_GT(Rms(std::span(tail).first(kRate / 10)), 0.5f * Rms(tail));
}

TEST_F(ScoreTest, OnlyChangedClipsAreBakedAgainAndTheyComeOutTheSame) {
  const std::string noisy = "noisy room=.3: fire len=.5; rattle times=2 vary=1; oldman say=words\n";
  ASSERT_THAT(Bake(noisy + "other: click\ngone: click"), IsEmpty());
  const std::vector<float> first = Samples("noisy"), other = Samples("other");
  // Sets the file's time back by an hour, so that writing it again would show even if both bakes
  // fell within the same tick of the file system's clock.
  const fs::file_time_type longAgo = fs::last_write_time(FileOf("noisy")) - std::chrono::hours(1);
  fs::last_write_time(FileOf("noisy"), longAgo);

  // The score has changed and the noisy clip stands on another line, but its own text is the same,
  // so its file must not be touched.
  ASSERT_THAT(Bake("other: click pitch=2\n" + noisy), IsEmpty());
  EXPECT_EQ(fs::last_write_time(FileOf("noisy")), longAgo);
  EXPECT_NE(Samples("other"), other);
  EXPECT_FALSE(fs::exists(FileOf("gone")));

  // With the file gone, the clip has to be made anew, and it must match the first one sample for
  // sample.
  fs::remove(FileOf("noisy"));
  ASSERT_THAT(Bake(noisy), IsEmpty());
  EXPECT_TRUE(Samples("noisy") == first);
}

TEST_F(ScoreTest, MistakesAreToldWithTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"b: kazoo", ":2: there is no instrument 'kazoo'"},
      {"b:\n  bell C4\n  D4 H4", ":4: expected a note"},
      {"b: bell volume=2", ":2: expected one of at, len"},
      {"b: bell len=long", ":2: expected a number"},
      {"b: child say=hello", ":2: expected 'words'"},
      {"b loop=2: bell C4 D4 E4", ":2: this layer still starts notes after"},
      {"b song: bell", ":2: expected music, ambience"},
      {"b bell", ":2: expected 'name: layers'"},
      {"b:", ":2: expected 1 to"},
      {"A: bell", ":2: the clip 'A' stands twice"},
      {"../b: bell", ":2: expected a name"},
  };
  for (const auto& [text, error] : cases) {
    EXPECT_THAT(Bake(std::string("a: click\n") + text), ElementsAre(HasSubstr(std::string("sounds.score") + error)));
  }
}

TEST_F(ScoreTest, ATableIsCheckedAndItsLongFormComesThroughUnchanged) {
  const auto table = [](std::string_view body) { return fmt::format("<Sound_Hierarchy>\n{}</Sound_Hierarchy>", body); };
  ASSERT_THAT(Bake(table(R"(<Manual name="tap" volume=".5"/>)"), "sounds.xml"), IsEmpty());
  const std::string whole = Contents(folder / "out/level/sounds.xml");
  // The short form is filled in: the file takes the entry's name, and a single volume becomes a
  // range from .5 to .5.
  EXPECT_THAT(whole, HasSubstr(R"(<Clip file="tap.wav" volume=".5 .5" />)"));
  // Feeds the baker its own output, which must be valid and come through the same to the letter.
  ASSERT_THAT(Bake(whole, "sounds.xml"), IsEmpty());
  EXPECT_EQ(Contents(folder / "out/level/sounds.xml"), whole);

  for (const char* body : {R"(<Manual name="a" lop="1"/>)", R"(<Manual name="a" pitch="high"/>)", "<Manual/>",
                           R"(<Object name="a"/>)", R"(<Manual name="a"/><Manual name="a"/>)"}) {
    EXPECT_THAT(Bake(table(body), "sounds.xml"), ElementsAre(HasSubstr("sounds.xml:2: "))) << body;
  }
}

}  // namespace
