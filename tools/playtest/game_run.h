#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/wall_clock.h"
#include "engine/platform/window.h"
#include "engine/render/picture.h"
#include "options.h"
#include "stats.h"

// The game, running on a simulated clock and watched for errors.
class GameRun {
 public:
  explicit GameRun(const Options& options);

  // At the splash, or in a level.
  void Launch(const std::string& level);
  bool IsLaunched() const { return launched_; }
  // Throws when the game has logged an error that was not expected.
  void Step();
  void Shot(const std::string& name);

  // One error that holds this text must come, and is no failure.
  void ExpectError(std::string text) { expectedErrors_.push_back(std::move(text)); }
  // The same for one that need not come.
  void AllowError(std::string text) { allowedErrors_.push_back(std::move(text)); }
  // Throws when an expected error never came.
  void Finish();
  // Where the game is, who holds the input and what every sequence waits for.
  std::string Describe() const;

 private:
  void NoteError(std::string_view text);

  const Options& options_;
  std::optional<Window> window_;
  std::optional<Picture> picture_;
  std::optional<Stats> stats_;
  FramePacer pacer_;
  bool launched_ = false;
  std::vector<std::string> expectedErrors_, allowedErrors_, errors_;
  std::deque<std::string> recentLog_;
};
