#pragma once

#include <array>

#include "chapters/chapter.h"

class npc_5_05B_Grandpa2;

// The eight teeth in the grandfather's mouth, which bite down in a pattern that his attack level chooses anew before
// every round. A tooth that starts to come down over the head's middle crushes it; one that is coming down or is down
// pushes it aside. Its animations "1" to "8", one a tooth, each on the track of its number less one, raise the events
// that move each tooth through its states.
class mono_5_05B_A_Teeth : public Component {
 public:
  struct Tooth {
    enum class State { StartHit, Hitted, Rise };

    int idx = -1;
    Vec3 position{};
    float width = 0;
    State state = State::Rise;

    void StartHit() { state = State::StartHit; }
    void Hit() { state = State::Hitted; }
    void Raise() { state = State::Rise; }
  };

  Ref<npc_5_05B_Grandpa2> grandpa;
  Ref<AnimationsFramework> animations;
  // "Gap1" to "Gap9": the borders between the teeth, from the left.
  std::array<Ref<Object>, 9> gapHelpers;
  std::array<Tooth, 8> teeth;
  bool crushed = false;
  // The margins of the box in which the teeth reach the head.
  float borderX = 0.5f;
  float borderY = 0.5f;
  bool crashInProgress = false;
  bool teethInProgress = false;

  void StartTeeth();

  void OnCreate() override;
  void OnFrame() override;

 private:
  Sequence AnimationSequenceCoroutine();
  Sequence CrashSequenceCoroutine();
  void Bite(int tooth) const;
  template <class... Teeth>
  void Bite(int first, Teeth... others) const {
    Bite(first);
    (Bite(others), ...);
  }
  Sequence PlayPattern(int attackLevel);
};

// The tongue beside the teeth: it licks at the head once, when the head first comes near.
class mono_5_05B_A_Tongue : public Component {
 public:
  Ref<AnimationsFramework> animations;
  Ref<Object> standHelper;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  // A finished animation leaves its track empty, so the lick is remembered here: it comes once a load.
  bool licked_ = false;
};

// Brings the teeth and the tongue nearer while the head is close to them, and sends them back when it leaves.
class mono_5_05B_A_TeethTongueChangeZ : public Component {
 public:
  bool changed = false;
  Ref<mono_5_05B_A_Teeth> teeth;
  Ref<mono_5_05B_A_Tongue> tongue;

  void OnCreate() override;
  void OnFrame() override;
};
