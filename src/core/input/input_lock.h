#pragma once

#include <cstdint>
#include <source_location>
#include <string>
#include <vector>

#include "engine/world/sequence.h"

// The input lock, held for as long as it lives: `const InputLock lock;`.
//
// While a lock lives the cursor is hidden, taps and the pad's buttons are not taken, and the stick does not steer him;
// a walk that the lock's own sequence orders goes on. A lock gives back what it holds once, and only its own hold.
// A reset (a level load, a restore, a game over) gives back every hold at once, and a lock that it voided gives back
// nothing later. A lock taken while the menu shows holds from the moment the menu has closed, so that the menu is
// never left deaf, whichever sequence asked for it.
class [[nodiscard]] InputLock {
 public:
  struct Holds {
    // False leaves the player free to tap, as a press that ends a hang must be.
    bool taps = true;
    // True also refuses every walk, the lock's own sequence's as well, and the pad's pointer: he stays where he is.
    bool walks = false;
  };

  explicit InputLock(std::source_location where = std::source_location::current());
  explicit InputLock(Holds holds, std::source_location where = std::source_location::current());
  InputLock(const InputLock&) = delete;
  InputLock& operator=(const InputLock&) = delete;
  ~InputLock();

  // Lets the sequence of that run give this lock back before it ends, with HandBackInputLock.
  void BelongTo(SequenceHandle run);

  static bool TapsHeld();
  static bool StickHeld();
  static bool WalksHeld();

  // A request that no scope holds, as a level may open one. Closing gives back the newest open one or, with none
  // open, the oldest hold of a fade; never a scoped lock's hold.
  static void OpenUnscoped(std::source_location where = std::source_location::current());
  static void CloseUnscoped();
  // The framework's hold while the subroom changes: a subroom's fade-out, or a level's wake-up, holds until a fade-in
  // has ended. That end gives back the oldest such hold, if any, and never a request, so that a request opened as the
  // subroom fades in holds until whoever opened it closes it.
  static void OpenForAFade(std::source_location where = std::source_location::current());
  static void CloseForAFade();
  // Gives back the locks that belong to the run, if they still hold; those of other runs stay.
  static void GiveBackLocksOf(const SequenceHandle& run);
  static void ResetAll();
  // For the menu: while it shows, no lock holds taps.
  static void OverlookWhileMenuShows(bool overlook);
  // Where each open hold was taken, oldest first: "door.cpp:41".
  static std::vector<std::string> Holders();

 private:
  std::uint64_t ticket_;
};

// In a sequence run with its own lock (RunLocked): gives that lock back at the end of this frame, once, so that the
// player can act while the sequence goes on. Whatever else holds the input still holds it.
Sequence HandBackInputLock();
