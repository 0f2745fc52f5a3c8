// Times the drawing of the whole picture of each level's first room beside a plain reference frame of known cost, at
// two sizes, and the game's use of the processor while he stands idle in a room at the wall clock's pace, when only
// what changes is drawn again. It prints one table:
//
//   build/drawbench [--levels NAME,NAME] [--idle SECONDS] [--window]
//
// The ratio to the reference is what counts, since it does not change much with the machine. "cpu" is the same ratio
// of the processor time that all threads spent, which a busy machine disturbs less; "rest" is the ratio of a frame in
// which he stands, with only what changed drawn again. "fps" is the pace that the game kept while he stood. `--window`
// draws in a window on the display in place of a hidden one, whose framebuffer may not keep its picture across a swap;
// it must hold the larger size, and he stands at the window's size.
// A cut-scene is timed where it comes to rest, in the level that it leads into, and marked with a star.

#include <sys/resource.h>

#include <filesystem>
#include <random>

#include "core/input/cursor_manager.h"
#include "core/player/glimkin.h"
#include "core/scenes/fade_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/state/globals.h"
#include "engine/assets/resources.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/game_loop.h"
#include "engine/platform/window.h"
#include "engine/render/gl.h"
#include "engine/render/picture.h"
#include "engine/world/frame.h"
#include "engine/world/levels.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "save/level_serializer.h"

namespace {

constexpr int kWarmUpFrames = 10;
constexpr int kTimedFrames = 60;
constexpr std::array<glm::ivec2, 2> kSizes{{{1280, 720}, {1920, 1080}}};
constexpr std::array<std::string_view, 19> kStoryLevels{"0_00C_PrologueIntro",
                                                        "0_04_GlimRoom1",
                                                        "1_01_GlimRoom2",
                                                        "1_02_Corridor2",
                                                        "1_03_Dayroom2",
                                                        "1_04F_Picnic",
                                                        "1_05B_HeadlessChicken",
                                                        "2_04_DeverurPuzzle",
                                                        "3_00C_SewersIntro",
                                                        "3_03F_Fishing",
                                                        "3_01_SewersLabyrinth",
                                                        "3_04B_Earthworm",
                                                        "4_00C_GlasshouseIntro",
                                                        "4_03F_WateringStrawberries",
                                                        "4_04B_Skullberry",
                                                        "5_00C_AtticIntro",
                                                        "5_02_SnottyBunny",
                                                        "5_05B_PossessedGrandpa",
                                                        "6_01_Epilog"};

using Clock = std::chrono::steady_clock;

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

template <class Work>
double MillisecondsOf(Work work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> samples) {
  std::ranges::sort(samples);
  return samples[samples.size() / 2];
}

struct Timing {
  double milliseconds;           // the median
  double processorMilliseconds;  // of all threads, the mean of a frame
};

// Times `draw` once a frame, after the warm-up.
template <class Draw>
Timing TimeFrames(Draw draw) {
  std::vector<double> times;
  double processorStart = 0;
  for (int frame = 0; frame < kWarmUpFrames + kTimedFrames; ++frame) {
    if (frame == kWarmUpFrames) processorStart = ProcessorSeconds();
    const double time = draw();
    if (frame >= kWarmUpFrames) times.push_back(time);
  }
  return {Median(times), (ProcessorSeconds() - processorStart) * 1000 / kTimedFrames};
}

// A frame drawn the plain way, with no care for what is hidden: four blended layers over the whole target from large
// textures, 196 blended sprites from one texture in one draw call, then a pass over the whole target with three taps,
// a vignette and grain.
class ReferenceFrame {
 public:
  ReferenceFrame()
      : layerProgram_(kVertexShader, kLayerShader), postProgram_(kVertexShader, kPostShader), quads_{2, 2} {
    std::mt19937 noise(14);
    const auto fill = [&](const GlTexture& texture, int width, int height, int cell) {
      std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          std::uint8_t* pixel = &pixels[(std::size_t(y) * width + x) * 4];
          const auto alpha = static_cast<std::uint8_t>(((x / cell + y / cell) % 3) * 80 + noise() % 16);
          for (int channel = 0; channel < 3; ++channel) pixel[channel] = (noise() % 256) * alpha / 255;
          pixel[3] = alpha;
        }
      }
      texture.Fill(width, height, GL_RGBA, pixels.data());
    };
    for (const GlTexture& layer : layers_) fill(layer, 2048, 1152, 37);
    fill(sprites_, 512, 512, 128);
    glGenFramebuffers(2, framebuffers_.data());
  }

  ~ReferenceFrame() { glDeleteFramebuffers(2, framebuffers_.data()); }

  double Draw(glm::ivec2 size) {
    Resize(size);
    return MillisecondsOf([&] {
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[0]);
      glViewport(0, 0, size.x, size.y);
      glClearColor(0.1f, 0.1f, 0.1f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

      std::vector<std::array<Vertex, 4>> quads;
      for (int layer = 0; layer < 4; ++layer) {
        const float shift = 0.02f * static_cast<float>(layer);
        quads.push_back(Quad({-1, -1}, {1, 1}, {shift, 0}, {shift + 0.6f, 0.6f}));
      }
      // 14 by 14 sprites of 128 pixels, spread over the target and overlapping a little.
      const Vec2 pixel = 2.f / Vec2(size);
      for (int row = 0; row < 14; ++row) {
        for (int column = 0; column < 14; ++column) {
          const Vec2 corner = Vec2(-1, -1) + Vec2(column, row) / 13.f * (Vec2(2) - 128.f * pixel);
          const Vec2 cell = Vec2((row * 14 + column) % 4, (row * 14 + column) / 4 % 4) / 4.f;
          quads.push_back(Quad(corner, corner + 128.f * pixel, cell, cell + 0.25f));
        }
      }
      quads.push_back(Quad({-1, -1}, {1, 1}, {0, 0}, {1, 1}));
      quads_.Fill<Vertex>(quads);

      layerProgram_.Use();
      for (int layer = 0; layer < 4; ++layer) {
        layers_[layer].Bind();
        quads_.Draw(layer, 1);
      }
      sprites_.Bind();
      quads_.Draw(4, 196);

      glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[1]);
      glDisable(GL_BLEND);
      postProgram_.Use();
      glUniform2f(postProgram_.Uniform("pixel"), 1.f / static_cast<float>(size.x), 1.f / static_cast<float>(size.y));
      targets_[0].Bind();
      quads_.Draw(200, 1);
      glFinish();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    });
  }

 private:
  struct Vertex {
    Vec2 position, uv;
  };

  static constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 inUv;
out vec2 uv;
void main() {
  gl_Position = vec4(position, 0., 1.);
  uv = inUv;
})";

  static constexpr std::string_view kLayerShader = R"(
uniform sampler2D picture;
in vec2 uv;
out vec4 result;
void main() { result = texture(picture, uv); })";

  static constexpr std::string_view kPostShader = R"(
uniform sampler2D picture;
uniform vec2 pixel;
in vec2 uv;
out vec4 result;
void main() {
  vec3 sum = texture(picture, uv).rgb * .5 + texture(picture, uv + pixel).rgb * .25 +
             texture(picture, uv - pixel).rgb * .25;
  vec2 fromMiddle = uv - .5;
  float vignette = 1. - dot(fromMiddle, fromMiddle) * 1.2;
  float grain = fract(sin(dot(uv, vec2(12.9898, 78.233))) * 43758.5453) * .06 - .03;
  result = vec4(sum * vignette + grain, 1.);
})";

  static std::array<Vertex, 4> Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax) {
    return {Vertex{min, uvMin}, Vertex{{max.x, min.y}, {uvMax.x, uvMin.y}}, Vertex{max, uvMax},
            Vertex{{min.x, max.y}, {uvMin.x, uvMax.y}}};
  }

  void Resize(glm::ivec2 size) {
    if (std::exchange(size_, size) == size) return;
    for (int i = 0; i < 2; ++i) {
      targets_[i].Fill(size.x, size.y, GL_RGBA, nullptr);
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targets_[i].Id(), 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  GlProgram layerProgram_, postProgram_;
  GlQuads quads_;
  std::array<GlTexture, 4> layers_;
  GlTexture sprites_;
  std::array<GlTexture, 2> targets_;
  std::array<GLuint, 2> framebuffers_{};
  glm::ivec2 size_{};
};

// As the player sees it: input is taken, no fade runs and he stands still.
bool IsAtRest() {
  return GameSceneManager::actualSubScene && CursorManager::ShowCursor() && FadeManager::direction == 0 &&
         !FadeManager::FadeInProgress() && !LevelSerializer::IsDeserializing && !Levels::IsLoadPending() &&
         !(Globals::glimkin && Globals::glimkin->IsWalking());
}

// Plays the level's opening without drawing until the game has rested for a moment.
void LoadAndRest(std::string_view level) {
  Levels::Load(level);
  constexpr int kRestingFrames = 7;
  constexpr double kLongestOpening = 120;
  const double deadline = Time::RealNow() + kLongestOpening;
  for (int resting = 0; resting < kRestingFrames && Time::RealNow() < deadline;) {
    Frame::Run();
    resting = IsAtRest() ? resting + 1 : 0;
  }
}

// Of the whole picture, as when he walks and the view moves; or of what changes while he stands, into a framebuffer
// that holds what the window says.
Timing TimeLevelDraws(Picture& picture, const Window& window, bool whole) {
  return TimeFrames([&] {
    double time = 0;
    Frame::Run([&] {
      if (whole) picture.DrawWholeNextTime();
      time = MillisecondsOf([&] {
        picture.Draw(window.BackBufferAge());
        picture.Finish();
      });
    });
    return time;
  });
}

struct Idle {
  double cores;
  double framesPerSecond;  // of the game's logic, which loses the time of a frame that comes too late
};

// The cores that the game keeps busy at its own pace, as in a window.
Idle IdleCores(Window& window, Picture& picture, double seconds) {
  const auto start = Clock::now();
  const double processorStart = ProcessorSeconds();
  const std::int64_t firstFrame = Time::FrameNumber();
  PlayInWindow(window, picture, [&] { return Clock::now() - start >= std::chrono::duration<double>(seconds); });
  const double wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  return {(ProcessorSeconds() - processorStart) / wallSeconds,
          static_cast<double>(Time::FrameNumber() - firstFrame) / wallSeconds};
}

struct Options {
  std::vector<std::string> levels{kStoryLevels.begin(), kStoryLevels.end()};
  double idleSeconds = 5;
  bool window = false;
};

Options Parse(int count, char** words) {
  Options options;
  for (int i = 1; i < count; ++i) {
    const std::string_view word = words[i];
    if (word == "--levels" && i + 1 < count) {
      options.levels.clear();
      for (const std::string_view name : Split(words[++i], ',')) options.levels.emplace_back(name);
    } else if (word == "--idle" && i + 1 < count) {
      options.idleSeconds = std::stod(words[++i]);
    } else if (word == "--window") {
      options.window = true;
    } else {
      throw std::runtime_error("usage: drawbench [--levels NAME,NAME] [--idle SECONDS] [--window]");
    }
  }
  return options;
}

void Run(const Options& options) {
  Log::Redirect([](Log::Level level, std::string_view text) {
    if (level == Log::Level::Error) fmt::print(stderr, "{}\n", text);
  });
  const std::filesystem::path home = std::filesystem::temp_directory_path() / fmt::format("drawbench-{}", getpid());
  std::filesystem::create_directories(home);
  Application::SetDataFolder(home.string());
  Random::Seed(1);
  Resources::Mount(Files::ProgramFolder() + "/data");

  Screen::width = kSizes.back().x;
  Screen::height = kSizes.back().y;
  Window window(options.window ? Window::Kind::OnScreen : Window::Kind::Hidden);
  Picture picture;
  ReferenceFrame reference;

  fmt::print(
      "milliseconds, the median of {} frames after {}, at {}x{} and {}x{}; the reference is timed beside each level\n",
      kTimedFrames, kWarmUpFrames, kSizes[0].x, kSizes[0].y, kSizes[1].x, kSizes[1].y);
  fmt::print("{:<24}", "level");
  for (const glm::ivec2 size : kSizes) {
    fmt::print("{:>10}{:>8}{:>7}{:>7}{:>7}", fmt::format("ref {}", size.y), size.y, "ratio", "cpu", "rest");
  }
  fmt::print("{:>12}{:>6}\n", "idle cores", "fps");

  std::vector<double> worst(kSizes.size());
  std::vector<std::string> leadOn;  // cut-scenes, which come to rest in the level that they lead into
  for (const std::string& level : options.levels) {
    LoadAndRest(level);
    if (Levels::Name() != level) leadOn.push_back(fmt::format("{} rests in {}", level, Levels::Name()));
    fmt::print("{:<24}", Levels::Name() == level ? level : level + "*");
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
      // The game's picture is drawn in the corner of the largest one.
      Screen::width = kSizes[i].x;
      Screen::height = kSizes[i].y;
      const Timing referenceTime = TimeFrames([&] { return reference.Draw(kSizes[i]); });
      const Timing levelTime = TimeLevelDraws(picture, window, true);
      const Timing restTime = TimeLevelDraws(picture, window, false);
      const double ratio = levelTime.milliseconds / referenceTime.milliseconds;
      worst[i] = std::max(worst[i], ratio);
      fmt::print("{:>10.2f}{:>8.2f}{:>7.2f}{:>7.2f}{:>7.2f}", referenceTime.milliseconds, levelTime.milliseconds, ratio,
                 levelTime.processorMilliseconds / referenceTime.processorMilliseconds,
                 restTime.milliseconds / referenceTime.milliseconds);
    }
    Screen::width = kSizes.front().x;
    Screen::height = kSizes.front().y;
    const Idle idle = IdleCores(window, picture, options.idleSeconds);
    fmt::print("{:>12.2f}{:>6.0f}\n", idle.cores, idle.framesPerSecond);
    std::fflush(stdout);
  }
  fmt::print("{:<24}", "worst ratio");
  for (const double ratio : worst) fmt::print("{:>25.2f}{:>14}", ratio, "");
  fmt::print("\n");
  for (const std::string& line : leadOn) fmt::print("* {}\n", line);

  World::Clear();
  std::filesystem::remove_all(home);
}

}  // namespace

int main(int count, char** words) {
  try {
    Run(Parse(count, words));
    return 0;
  } catch (const std::exception& failure) {
    fmt::print(stderr, "drawbench: {}\n", failure.what());
    return 1;
  }
}
