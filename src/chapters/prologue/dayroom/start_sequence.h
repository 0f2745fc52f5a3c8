#pragma once

#include <optional>

#include "chapters/prologue/dayroom/dayroom.h"

// Beside the dayroom's controller: the boy hears Grandfather's story out, asks his question, and gets down from the
// stool at the player's first tap. Until then he walks nowhere.
class struct_0_01_StartSequence : public Component, public IWalkObserverBlocker {
 public:
  void Start();
  void Update();
  bool Blocking() override { return state() != State::Walking; }

 private:
  using State = scene_0_01_Main::StartState;

  static State& state() { return Dayroom()->startSequenceState; }

  void GlimkinMove();
  Sequence GlimkinListenCoroutine();
  Sequence GlimkinWatchCoroutine();
  Sequence GlimkinGetDownCoroutine();

  // Seated, he may be tapped awake but walks nowhere.
  std::optional<InputLock> seated_;
  SequenceHandle watching_;
  // What the tap that got him down was on; he goes there once he stands.
  Ref<AItem> askedFor_;
};
