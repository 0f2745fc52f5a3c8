#pragma once

#include "chapters/chapter.h"

class item_4_04B_Ground;

// The barrel that hangs in a sack of web over a trampoline of web. Nobody can pull it down: only the skullberry's
// vomit brings it, and the order of the hits decides how. The net torn over a whole trampoline drops it onto the
// trampoline, and a shot at the trampoline under it then drops it through; a trampoline shot first leaves it torn, and
// the net's hit then drops the barrel straight to the ground. Lying there, it is looked into.
//
// Tracks: 1 the net with the barrel in it, 2 the trampoline and the barrel on it or falling through it; a restore
// replays the trampoline's damage on track 6.
class item_4_04B_Barrel : public AItem {
 public:
  enum class State { HangOnTheNet, OnTheTrampoline, Fall1, Fall2, BarrelOnTheGround };

  static constexpr int kNetTrack = 1;
  static constexpr int kTrampolineTrack = 2;
  static constexpr int kRestoredDamageTrack = 6;

  // Every shot at the trampoline sets it, and nothing clears it.
  bool trampolineDamaged = false;
  bool onTrampoline = false;
  bool onGround = false;
  // A restore lays it on the ground: the landing makes no sound.
  bool isDesarializing = false;

  Ref<item_4_04B_Ground> ground;
  // In effect while it hangs in the web, and while it lies on the ground.
  Ref<PathObstacle> barrelInWebObstacle1, barrelInWebObstacle2, barrelOnGroundObstacle;
  // What is tapped: the capsule while it hangs, the sphere while it lies.
  Ref<PickCollider> hangingShape, lyingShape;

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  // For the vomit. A shot at the barrel swings it in the net; one at the trampoline damages it, played on `track`
  // (2 while the barrel hangs, 1 while it lies on the trampoline).
  void BarrelHittedEvent();
  void TrampolineHittedEvent(int track);

  // He looks into the lying barrel, and the close-up opens. Also what a faucet or a can used on it in the main room
  // starts.
  Sequence TargetOnTheGroundSequenceCoroutine();

  Sequence HangOnTheNet_Enter();
  Sequence Fall1_Enter();
  Sequence Fall2_Enter();
  void BarrelOnTheGround_Enter();

 private:
  friend Description<item_4_04B_Barrel>;

  void OnTarget();
  Sequence TargetInTheWebSequenceCoroutine();
  Sequence BarrelHittedSequenceCoroutine();
  Sequence TrampolineHittedSequenceCoroutine(int track);
  void NetBarrelFallEvent();
  void TrampolineBarrelFallEvent();
  Sequence NetBarrelFallOnTrampolineSequenceCoroutine();
  Sequence NetBarrelFallOnGroundSequenceCoroutine();
  Sequence Fall3SecondPartSequenceCoroutine();
  Sequence RestoreOnTrampolineCoroutine();
  Sequence RestoreOnGroundCoroutine();
  Sequence RestoreBrokenTrampolineCoroutine();
  void UseHangingShape(bool hanging);
  void SetWebObstacles(bool on);
};
