#pragma once

#include <vector>

#include "chapters/chapter.h"

class PolygonCollider2D;
class item_5_05B_A_Heart;
class item_5_05B_A_Heartgate;
class item_5_05B_A_IntestineSmall;
class mono_5_05B_A_Teeth;
class mono_5_05B_A_Torch;

// The inside of the grandfather's body, where his head rolls alone. Each entry sets the head, the red look and the
// music up; the first shows the way round it and lights the torches of the three trips; a restore brings that back.
// A visit ends when one of the trips' closing scenes calls the boss room's ReturnFromInside.
class scene_5_05B_A_Inside : public SubGameScene {
 public:
  static constexpr char kName[] = "Subroom_A_Inside";
  // The tour's torch time.
  static constexpr float kTorchTime = 0.2f;

  // The next entry comes back from the ear: the head keeps its place and pose.
  bool fromEar = false;
  // The first visit's tour is still to come.
  bool firstTimeInsideShowHeart = true;
  // The tour runs.
  bool firstTimeInsideInProgress = false;
  // In the order "Torch5", "Torch4", "Torch3", "Torch1", "Torch2", "Torch6", "Torch7", "Torch8", "Torch0", "Torch8a":
  // the first three are the acid lake's, the gas's and the lungs'.
  std::vector<Ref<mono_5_05B_A_Torch>> torches;
  Ref<mono_5_05B_A_Teeth> teeth;
  // The acid's surface, solid only while the head vomits.
  Ref<PolygonCollider2D> rollingVomitAcidCollider;
  Ref<item_5_05B_A_Heart> heart;
  Ref<item_5_05B_A_Heartgate> heartgate;
  Ref<AnimationsFramework> lakeAnimations;
  Ref<item_5_05B_A_IntestineSmall> intestineSmall;
  Ref<AnimationsFramework> farterAnimations;
  Ref<AnimationsFramework> blowerAnimations;
  // This entry's fade-in has ended.
  bool afterFadeIn = false;
  // A restore asked for the teeth before the fade-in had ended.
  bool shouldStartTeeth = false;

  void AwakeScene() override;
  void OnStart() override;
  void BeginToFadeIn() override;
  void FadeInCompleted() override;
  void BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) override;
  void FadeOutCompleted(Ref<SubGameScene> nextScene) override;
  void OnDeserialized() override;

  bool KeepsGameOverHere() const override { return true; }
  bool SwellsLightAtGameOver() const override { return true; }
  bool UsesSecondHintSet() const override { return true; }
  // A tap on a thing in here rolls the head to it.
  bool WalksToItems() const override { return true; }

 private:
  Sequence FirstTimeInsideSequenceCoroutine();
  Sequence RestoreSequenceCoroutine();
  void MoveCameraTo(std::string_view helper, float time, bool force);
};
