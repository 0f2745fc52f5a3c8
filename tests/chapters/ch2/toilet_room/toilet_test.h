#pragma once

#include "support/player_test.h"

// The toilet room, entered as a new game and played until he is free to walk.
class ToiletTest : public PlayerTest {
 protected:
  static constexpr char kLevel[] = "2_04_DeverurPuzzle";

  static void Arrive() {
    LoadLevel(kLevel);
    RunSeconds(12);
  }
  // The level is played again from a checkpoint made now.
  static void ComeBack() { ComeBackFromACheckpoint(kLevel, 12); }
};
