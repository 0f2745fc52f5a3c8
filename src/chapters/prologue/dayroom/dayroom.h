#pragma once

#include <array>

#include "chapters/chapter.h"

// The dayroom on the first evening. Its door opens once the television is off and Grandfather's teeth are in the bowl.
class scene_0_01_Main : public CoveredMainScene {
 public:
  struct MainSceneStage {
    // The thought that reminds him of it at the door.
    std::string HintName;
    bool IsFinished = false;
  };
  enum class StartState { WatchTV, AskGrandpa, StartWalk, Walking };

  static constexpr char kThoughts[] = "scene_0_01_thoughts";
  // How far below his head his shadows start.
  static constexpr float kSeatedLightOffset = 1;
  static constexpr float kStandingLightOffset = 1.5f;

  // Not stored: the plug and the aquarium finish them again after a restore.
  MainSceneStage tvStage{"image_0_01_thought_telly"};
  MainSceneStage grandpaStage{"image_0_01_thought_dental"};
  StartState startSequenceState = StartState::WatchTV;
  // Where the channels are heard. None while the close-up is shown.
  Ref<Object> soundsTVHelper;
  // His light while he sits in the armchair. The start sequence gives it back when he gets down.
  LightLook seatedLook;

  std::array<MainSceneStage, 2> Stages() const { return {tvStage, grandpaStage}; }
  bool isSceneFinished() const { return tvStage.IsFinished && grandpaStage.IsFinished; }
  // None means where the listener is.
  void MoveChannelSoundsTo(Ref<Object> place);

  void AwakeScene() override;
  void BeginToFadeIn() override;
  void FadeInCompleted() override;
  void Logic() override;
  void StartNewGame() override;
  void OnRestored() override;

 private:
  void SeatTheBoy();

  Ref<class struct_0_01_StartSequence> startSequence;
  bool stopOnce = false;
};

inline Ref<scene_0_01_Main> Dayroom() { return MainRoom<scene_0_01_Main>(); }
