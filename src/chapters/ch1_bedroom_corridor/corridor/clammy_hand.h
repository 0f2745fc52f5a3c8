#pragma once

#include <optional>

#include "chapters/ch1_bedroom_corridor/corridor/throwing_hand.h"

class mono_1_02_ChandelierManager;
class mono_1_02_ClammyRotators;

// One of the four arms that lurk in the corridor. They go for his head, wherever that is, and only the nearest acts.
class npc_1_02_ClammyHand_A : public ThrowingHand {
 public:
  enum class State { NotActive, Hidden, Showing, Idle, Aware, Throw, Kill, Escape, Hiding, Agony };
  enum class Orientation {
    axisX,
    axisY,  // the arm does not bend towards him
  };
  enum class AttackType {
    Kill,  // watches everything left of its helpers, where the others have ranges
    Throw,
    TryKillButEscape,  // knocks his head out of the last chandelier
  };

  // While either is set, no hand attacks.
  static inline bool glimkinDeathInProgress = false;
  static inline bool throwInProgress = false;

  // It may rise.
  bool active = true;
  Orientation orientation = Orientation::axisX;
  AttackType attackType = AttackType::Kill;
  float rangeAware = 10;
  float rangeAttack = 4.6f;
  bool canBeAttackedByHeadlessKnight = false;
  // Its next rise gives him a fright.
  bool firstShow = false;
  // Every rise makes him crawl away.
  bool lastShow = false;

  // Set by the hands' manager.
  bool nearestHand = false;
  bool killedByShard = false;

  // The knight's blows, with and without a blade.
  void KillByShard() { RunLocked(KillByShardSequenceCoroutine()); }
  void Hitted() { RunLocked(HittedSequenceCoroutine()); }

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  void NotActive_Enter() { Hide(); }
  Sequence Hidden_Enter();
  Sequence Showing_Enter();
  Sequence Idle_Enter();
  Sequence Aware_Enter();
  Sequence Hiding_Enter();
  Sequence Throw_Enter();
  Sequence Kill_Enter();
  Sequence Escape_Enter();

 private:
  static constexpr char kArm[] = "skel_1_02_clammy_hand";

  // From the hand to his head.
  Vec2 WayToHead() const { return Boy()->GetHeadHelper()->Position() - object->Position(); }
  bool IsLeftOf(Ref<Object> what, std::string_view helper) const;
  bool IsGlimkinHeadInRangeToAware() const;
  bool IsGlimkinHeadInRangeToAttack() const;
  bool IsOnThesamePlaneY() const;
  bool WantsToRise() const;
  State AttackState() const;

  void OnLogic();
  void UpdateRotators() const;
  Sequence ResetRotatorsSequenceCoroutine();

  Sequence Rise();
  Sequence RiseForTheFirstTime();
  static Sequence GlimkinFearSequenceCoroutine();
  Sequence GlimkinLastFearSequenceCoroutine();

  void HearAttackEvents();
  void NoHeadRun();
  Sequence CatchGlimkinCoroutine();
  Sequence ReleaseGlimkinCoroutine();
  Sequence SwingSequenceCoroutine();
  Sequence KnockHeadDown();
  Sequence KillByShardSequenceCoroutine();
  Sequence HittedSequenceCoroutine();

  Ref<mono_1_02_ClammyRotators> clammyRotators;
  Ref<mono_1_02_ChandelierManager> chandelierManager;
  bool resetRotatorsInProgress = false;
  bool waitForHitEvent = false;
  // His light while the hand holds him, throws him and he lands.
  LightLook thrownLook_;
  // From the reach until he is on his feet again.
  std::optional<InputLock> thrownLock_;
  // Until the restart.
  std::optional<InputLock> killLock_;
};
