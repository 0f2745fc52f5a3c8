/*
 * Runs a struggle that is driven by repeated presses. Struggle plays the animations and goes from
 * stage to stage, while a second sequence counts presses for as long as `effort` is set. The two
 * share clickCounter, effortValue and clickStrength. In each stage a hold method, one for the pad
 * and one for the pointer, waits and answers with Rise or Fall. The end calls Successful or
 * Failure.
 */
#include "core/player/effort.h"

#include <fmt/format.h>

#include "core/animation/animations_framework.h"
#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/input/user_interface_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/inventory/inventory_showing.h"
#include "core/player/glimkin_base.h"
#include "engine/world/time.h"

namespace {

constexpr float kPressWeight = 40;
constexpr float kPadWindow = 3;
constexpr float kCalmTime = 0.25f;
// Stands in for the presses when the pointer's time is up.
constexpr int kEnoughPresses = 1000;

std::string AnimationOf(const Effort& terms, std::string_view phase, int stage) {
  return fmt::format("{}_{}_{}", terms.anim, phase, stage);
}

void Invoke(const std::function<void()>& action) {
  // Calling an empty std::function would throw.
  if (action) action();
}

}  // namespace

Sequence AGlimkin::StartEffortSequenceCoroutine(Effort terms) {
  // The struggle runs as a sequence of its own, and its handle is kept so that StopEffortCoroutine
  // can stop it.
  const SequenceHandle struggle = Run(Struggle(std::move(terms)));
  struggle_ = struggle;
  co_await struggle;
}

void AGlimkin::StopEffortCoroutine(const SequenceHandle& waiting) {
  // The waiting sequence and the struggle are stopped separately. Clearing `effort` then ends the
  // press counter, and neither callback is called.
  waiting.Stop();
  struggle_.Stop();
  EndEffort();
}

void AGlimkin::EndEffort() {
  effort = false;
  CursorManager::effortCursor = false;
}

Sequence AGlimkin::WaitForNotMushing() {
  for (float calm = 0; calm <= kCalmTime;) {
    co_await NextFrame();
    // Each press starts the count again, so the wait ends only after more than a quarter of a
    // second without one.
    calm = InputManager::clickDown ? 0 : calm + Time::Delta();
  }
}

Sequence AGlimkin::StartEffortClickingMechanicSequenceCoroutine() {
  while (effort) {
    if (InputManager::clickDown) {
      // With a strength of 0.05, a press in a frame of 0.02 s adds 0.04. A negative strength
      // lowers the level.
      effortValue += clickStrength * Time::Delta() * kPressWeight;
      ++clickCounter;
    }
    // A wild finger on a button must neither swallow presses nor open the bar.
    if (!std::exchange(UserInterfaceManager::ingameInputEnabled, true) && InventoryManager::inventoryShowing) {
      InventoryManager::inventoryShowing->Close();
    }
    co_await NextFrame();
  }
}

Sequence AGlimkin::Struggle(Effort terms) {
  const bool byPad = UserInterfaceManager::playerUsingPad;
  // Must be set before the press counter starts, because its loop tests `effort` at once.
  CursorManager::effortCursor = effort = true;
  effortValue = terms.startLevel;
  clickStrength = terms.clickStrength;
  fraction = terms.fraction;
  effortTimeLeft_ = terms.timeLimit;
  pressCounting_ = Run(StartEffortClickingMechanicSequenceCoroutine());

  // A start at stage 2 plays _start_0, _start_1 and _start_2 in turn.
  for (int n = 0; n <= terms.startStage; ++n) co_await animations->Play(AnimationOf(terms, "start", n));
  for (int stage = terms.startStage;;) {
    clickCounter = 0;
    animations->Loop(AnimationOf(terms, "loop", stage));
    Turn turn = Turn::Rise;
    // The hold methods get pointers to locals, which stay alive because this sequence waits for
    // them.
    co_await (byPad ? HoldStageByPad(&terms, &turn) : HoldStageByPointer(&terms, stage, &turn));

    if (terms.timeLimit == Effort::kNoTimeLimit) {
      EndEffort();
      for (const int n : {1, 0}) co_await animations->Play(AnimationOf(terms, "start", n));
      co_return Invoke(terms.Failure);
    }
    if (turn == Turn::Fall) {
      if (stage == 0) CursorManager::effortCursor = false;
      if (terms.startPose) animations->SetStartPose();
      co_await animations->Play(AnimationOf(terms, "reverse", stage));
      // A fall from stage 2 goes on in the loop of stage 1; a fall from stage 0 ends the struggle.
      if (stage-- > 0) continue;
      effort = false;
      // Failure waits until the player has stopped pressing.
      co_await WaitForNotMushing();
      co_return Invoke(terms.Failure);
    }

    const bool won = ++stage >= terms.stages;
    if (won) EndEffort();
    if (won && terms.startPose) animations->SetStartPose();
    co_await animations->Play(AnimationOf(terms, "start", stage));
    if (won) co_return Invoke(terms.Successful);
  }
}

Sequence AGlimkin::HoldStageByPointer(const Effort* terms, int stage, Turn* turn) {
  // With four stages, stage 1 lies between the levels 0.25 and 0.5.
  const float stageLength = 1.f / static_cast<float>(terms->stages);
  const float floor = stageLength * static_cast<float>(stage);
  const auto pressedEnough = [&] { return clickCounter >= terms->clickMin / 2; };

  bool levelDown = false;
  do {
    effortTimeLeft_ -= Time::Delta();
    if (effortTimeLeft_ < 0 && terms->timeLimit != Effort::kNoTimeLimit) {
      // The forced count passes this stage. The time left stays below zero, so the later stages
      // pass in the same way.
      clickStrength = 0;
      clickCounter = kEnoughPresses;
      CursorManager::effortCursor = false;
    }
    levelDown = effortValue <= floor;
    co_await NextFrame();
  } while (effortValue < floor + stageLength && !levelDown && !pressedEnough());

  const bool forgiven = terms->timeLimitPositive && clickStrength >= 0;
  *turn = levelDown && !pressedEnough() && !forgiven ? Turn::Fall : Turn::Rise;
}

// Presses enough within the window pass the stage, and a window that runs out falls back; a struggle whose presses
// drain it (a negative strength) is resisted, so there the presses fall back and the waiting passes.
Sequence AGlimkin::HoldStageByPad(const Effort* terms, Turn* turn) {
  const bool pressesDrain = terms->clickStrength < 0;
  bool windowOver = false;
  for (float window = kPadWindow; !windowOver && clickCounter < terms->clickMin;) {
    window -= Time::Delta();
    // With no time limit the window does not run out, and only presses end the wait.
    windowOver = window < 0 && terms->timeLimit != Effort::kNoTimeLimit;
    co_await NextFrame();
  }
  *turn = windowOver != pressesDrain ? Turn::Fall : Turn::Rise;
}
