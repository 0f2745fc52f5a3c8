/*
 * Sets up the game from the options, runs it frame by frame and turns the errors it logs into
 * failures of the run. Launch loads a level and runs the first frame; after that each Step runs
 * one more. Errors from the log, the sound system and failed frames all go through NoteError,
 * which only collects them; Step and Finish are what throw. A short tail of the log is kept for
 * Describe.
 */
#include "game_run.h"

#include <ctime>

#include "core/input/cursor_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/world/frame.h"
#include "engine/world/levels.h"
#include "engine/world/scheduler.h"
#include "engine/world/time.h"
#include "presentation/audio/sound_system.h"

namespace {

// The time that this thread has been running, which leaves out the time that other programs hold the processor.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Spent {
  double real = 0, thread = 0;
};

template <class Work>
Spent MillisecondsOf(Work work) {
  const auto start = std::chrono::steady_clock::now();
  const double threadStart = ThreadMilliseconds();
  work();
  return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
          ThreadMilliseconds() - threadStart};
}

}  // namespace

// The log is redirected before anything is mounted or opened, so that errors from the setup count
// too. The options are kept by reference and must outlive this object, and the handlers hold its
// address.
GameRun::GameRun(const Options& options) : options_(options) {
  Log::Redirect([this](Log::Level level, std::string_view text) {
    constexpr std::size_t kLinesKept = 6;
    if (level == Log::Level::Error) NoteError(text);
    recentLog_.push_back(fmt::format("{:.2f} {}", Time::RealNow(), text));
    if (recentLog_.size() > kLinesKept) recentLog_.pop_front();
  });
  SoundSystem::onMissingSound.Add([this](std::string_view text) { NoteError(text); });

  Screen::width = options.width;
  Screen::height = options.height;
  Application::SetDataFolder(options.home);
  Random::Seed(options.seed);
  Time::SetLocalDate(options.clock);
  Resources::Mount(Files::ProgramFolder() + "/data");
  Levels::MountTestLevels(Files::ProgramFolder() + "/fixtures");

  if (!options.shots.empty()) std::filesystem::create_directories(options.shots);
  if (options.stats) stats_.emplace();
  if (options.window) Audio::OpenDevice();
  // Statistics and shots need something to draw into even when nobody watches, hence the hidden
  // window. Step and Shot use picture_ unchecked: outside a sheet run it exists whenever there is
  // a window, statistics or a shots folder.
  if (options.window || options.stats || !options.shots.empty()) {
    window_.emplace(options.window ? Window::Kind::OnScreen : Window::Kind::Hidden);
    if (options.sheet.empty()) picture_.emplace().showsOverlay = options.overlay;
  }
}

// The flag comes first because Step refuses to run without it. An empty name loads level 0.
void GameRun::Launch(const std::string& level) {
  launched_ = true;
  level.empty() ? Levels::Load(0) : Levels::Load(level);
  Step();
}

// Statistics draw every frame. A watched run draws when the pacer answers 1, and otherwise on even
// frames only. A run with neither draws nothing here and leaves it to Shot.
void GameRun::Step() {
  if (!launched_) throw std::logic_error("the game has not been started");
  // When watching, the picture gives way so that the game keeps its speed.
  const bool draws =
      stats_ || (options_.window && pacer_.WaitForFrames() == 1) || (options_.window && Time::FrameNumber() % 2 == 0);
  Spent drawing;
  bool changed = false;
  const auto draw = [&] {
    drawing = MillisecondsOf([&] {
      changed = picture_->Draw(window_->BackBufferAge());
      picture_->Finish();
    });
  };
  Spent whole;
  try {
    whole = MillisecondsOf([&] { draws ? Frame::Run(draw) : Frame::Run(); });
  } catch (const std::exception& failure) {
    // The game itself would stop here.
    NoteError(fmt::format("a frame failed: {}", failure.what()));
  }
  // Drawing happens inside the frame, so its share is taken off: a frame of 12 ms with 5 ms of
  // drawing counts 7 ms of logic.
  if (stats_)
    stats_->AddFrame({.logic = whole.real - drawing.real,
                      .logicThread = whole.thread - drawing.thread,
                      .draw = drawing.real,
                      .drawCalls = picture_->DrawCalls()});
  if (options_.window && draws) {
    if (changed) window_->Present();
    window_->PumpEventsIgnoringPlayer();
    if (Application::quitRequested) throw std::runtime_error("the window was closed");
  }
  // Nothing empties errors_, so once an unexpected error is in, later steps throw as well.
  if (!errors_.empty()) throw std::runtime_error(fmt::format("the game logged an error: {}", fmt::join(errors_, "\n")));
}

void GameRun::Shot(const std::string& name) {
  if (options_.shots.empty()) return;
  // The last picture may have been shown in the window already, which leaves nothing to read.
  picture_->DrawWholeNextTime();
  picture_->Draw();
  picture_->SavePng(options_.shots / (name + ".png"));
}

// Allowed texts are tried first, so an error that matches both lists does not use up an
// expectation. An expectation covers one error: after ExpectError("door"), the first error with
// "door" in it is absorbed and the second is a failure.
void GameRun::NoteError(std::string_view text) {
  const auto matches = [&](const std::string& part) { return Contains(text, part); };
  if (std::ranges::any_of(allowedErrors_, matches)) return;
  const auto expected = std::ranges::find_if(expectedErrors_, matches);
  if (expected == expectedErrors_.end()) {
    errors_.emplace_back(text);
  } else {
    expectedErrors_.erase(expected);
  }
}

// Asks about errors again, as some may have come since the last Step.
void GameRun::Finish() {
  if (!errors_.empty()) throw std::runtime_error("the game logged an error: " + errors_.front());
  if (!expectedErrors_.empty()) throw std::runtime_error("an expected error never came: " + expectedErrors_.front());
  if (stats_) stats_->Print();
}

std::string GameRun::Describe() const {
  const Ref<SubGameScene> subroom = GameSceneManager::actualSubScene;
  const std::vector<std::string> holders = CursorManager::LockHolders();
  const std::vector<std::string> running = Scheduler::DescribeRunning();
  return fmt::format(
      "at {:.2f} s with seed {}, in level {}, subroom {}\ninput lock held by: {}\nsequences:\n  {}\nlast logged:\n  "
      "{}\n",
      Time::RealNow(), options_.seed, Levels::Name(), subroom ? subroom->object->name : "none",
      holders.empty() ? "nobody" : fmt::format("{}", fmt::join(holders, ", ")),
      running.empty() ? "none" : fmt::format("{}", fmt::join(running, "\n  ")), fmt::join(recentLog_, "\n  "));
}
