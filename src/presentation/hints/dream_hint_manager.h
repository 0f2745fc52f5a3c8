#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/input/input_lock.h"
#include "engine/world/delegate.h"
#include "engine/world/object.h"

class AnimationsFramework;
class Glimkin;
template <class T>
struct Description;

// How a body acts a dream. An empty name of the three animations keeps the one in use.
struct DreamActing {
  static constexpr char kKeepPose[] = "-";

  std::string start, loop, reverse;
  // Played once after waking; empty for the setup pose.
  std::string startPose;
  bool resetRotation = true;
  int track = 0;
};

// The hints. Asked for help, the protagonist falls asleep and dreams the picture of the first step that is not yet
// solved, until the player taps. The steps are the pictures of the level's "_Dreams" sheet, in the order of their
// names; "_DreamsA" is a second set for the subrooms that ask for it.
//
//   Globals::glimkin->dreamHints->ForgetDream("image_1_01_hint03_look_bed");
class DreamHintManager : public Component {
 public:
  // For a level with hiding places: whether he is in one, and the call to come out of it before a dream.
  static inline Delegate<bool()> isHiding;
  static inline Delegate<> onLeaveHiding;

  // From when the picture appears until he is awake again. Walks wait meanwhile.
  bool show = false;
  bool showedOnce = false;

  // The step is solved. A name that the set never had is an error.
  void ForgetDream(std::string_view name);
  void ForgetDream2(std::string_view name);
  // Of the first set; empty when all is solved.
  std::string CurrentDreamName() const;
  // The step that a dream would show now: of the set that the current subroom uses; empty when that is solved.
  std::string DreamToShow() const;
  // From now on a step solved on either body is solved for both.
  void CloneDreamsFrom(Ref<Glimkin> other);

  // Nothing happens when all is solved or dreams are disabled.
  void StartDream();
  // Whether StartDream would start one now.
  bool HasDreamToShow() const;
  void CancelDreamHint();
  bool IsDreaming() const { return dreamSequenceCoroutineInProgress; }
  // Holds for every body, until the next level starts.
  static void SetDreamEnabled(bool enabled);

  // Of `acting` only `resetRotation` counts: his own body always dreams in the usual way.
  void SetBodyToStandardGlimkin(const DreamActing& acting = {});
  // Another body dreams for him; without a wrapper it does not move.
  void SetBodyToGameObject(Ref<Object> body, Ref<AnimationsFramework> animations, const DreamActing& acting = {});

  void OnCreate() override;
  void OnFrame() override;

 private:
  friend Description<DreamHintManager>;
  using Names = std::vector<std::string>;
  struct Dreamer {
    Ref<Object> body;
    Ref<AnimationsFramework> animations;
    DreamActing acting;
    bool standardGlimkinBody = true;
  };

  static DreamActing UsualActing();
  const Names& UnsolvedHere() const;
  Sequence DreamSequenceCoroutine(std::string name);
  // `lock` is held for all of a dream but the wait for the player's tap.
  Sequence Dream(std::string name, std::optional<InputLock>* lock);
  static Sequence ComeToRest(Ref<AnimationsFramework> animations);
  static Sequence GoWhereHeCanDream();
  float CameraMoveTime() const;
  static Sequence FallAsleep(Dreamer dreamer);
  static Sequence WakeUp(Dreamer dreamer);
  Sequence WaitForTap() const;
  bool IsInterrupted() const;

  Names dreams, dreams2;
  std::shared_ptr<Names> dreamsOrder = std::make_shared<Names>(), dreamsOrder2 = std::make_shared<Names>();
  Dreamer dreamer_{.acting = UsualActing()};
  bool cancelDreamHint = false;
  bool dreamSequenceCoroutineInProgress = false;
  // The bodies whose dreams make his light breathe: each that he has shown so far.
  std::vector<Ref<AnimationsFramework>> breathing_;
};
