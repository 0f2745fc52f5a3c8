#pragma once

#include <map>
#include <string>

#include "chapters/chapter.h"

class item_2_04A_Cutout;
class item_2_04A_Valve;
class item_2_04A_Pipe;

// The view into the mirror over the basin, with the pipes behind the glass. The hatch, the valve and the elbow pipe
// must all be set before the tap gives enough water; then the splash sends him back to the room, whose fade-in turns
// it on the monster.
class scene_2_04A_Mirror : public SubGameScene {
 public:
  // The water has splashed from the tap, and the pipes have not yet been set back.
  static inline bool water = false;
  // How much water comes through: 0.34 for each part that is right, 0 with the hatch shut.
  static inline float waterProgress = 0;

  Ref<item_2_04A_Valve> valve;
  Ref<item_2_04A_Pipe> pipe;
  Ref<item_2_04A_Cutout> cutout;

  void AwakeScene() override;
  void OnStart() override;
  void Logic() override;
  void BeginToFadeIn() override;
  void BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) override;
  void FadeOutCompleted(Ref<SubGameScene> nextScene) override;

  // The tap has been opened with the water through: back to the room at once, and the pipes set back 2 s later.
  void WaterSplash();
  Sequence ResetSequenceCoroutine();
  void ResetPipes();
};

// The hatch in the wall, with the water behind it. The water counts once it has opened, and stops as it begins to
// close.
class item_2_04A_Cutout : public AItem {
 public:
  enum class State { Close, Open };

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

  void OnClick();
  Sequence OpenSequenceCoroutine();
  Sequence CloseSequenceCoroutine();
  // Shut again after the splash, and free to be tapped.
  void Reset();
};

// The wheel valve on the feed pipe.
class item_2_04A_Valve : public AItem {
 public:
  enum class State { Close, Open };

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

  void OnClick();
  Sequence OpenSequenceCoroutine();
  Sequence CloseSequenceCoroutine();
  void Reset();
  // Every frame: it rattles while the water runs through it.
  void PipeLogic();
};

// The elbow that goes into the gap, on its screw. Once it is placed it turns a quarter at each tap; at position 3 the
// water goes through it, and with the hatch open it stays there.
class item_2_04A_Pipe : public AItem {
 public:
  // Its position, 0 to 3.
  int state = 0;
  // The water that runs out of the open hatch while the elbow does not take it. The room shows its own while this
  // one is on.
  Ref<Renderer> rendererWaterPouring;
  // The elbow has been put on the screw.
  bool pipeUsed = false;
  Ref<item_2_04A_Cutout> cutout;

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

  void OnClick();
  Sequence RotatePipeSequenceCoroutine();
  void WaterPouringLogic();
  void PipesLogic();
  void Reset();

 private:
  void OnLogic();
};

// The tap over the basin.
class item_2_04A_Tap : public AItem {
 public:
  // It has been opened with the water through since the view last began to fade in.
  bool tapUsedPropertly = false;

  void RegisterItem() override;

  void OnClick();
  Sequence TapSequenceCoroutine();
  // Each time the view begins to fade in.
  void OnSceneStart();
};

// The way back to the room. The monster's reflection takes it too, with a scream, if it reaches the glass before the
// water has been let through.
class item_2_04A_ReturnFromMirror : public ReturnItem {
 public:
  Ref<item_2_04A_Tap> tap;

  void RegisterItem() override;
  void OnExitScream();
};

// The glass itself, with his scared reflection and, once the monster has shown itself, its face coming up behind him.
class item_2_04A_Mirror : public AItem {
 public:
  Ref<AnimationsFramework> animationsGlimkin;
  Ref<Renderer> rendererDeverur;
  Ref<AnimationsFramework> animationsDeverur;

  void AwakeItem() override;
  void RegisterItem() override;

  // Each visit: his reflection starts over, and the monster's, if it is there, starts to come closer.
  void StartDeveruraInTheMirror();
  Sequence IdleSequenceCoroutine();
  Sequence ScaredSequenceCoroutine();

 private:
  bool IsDeverurShown() const;
};

// The gauge's needle: it swings to how much water comes through, and trembles the more, the further it is turned.
class mono_2_04A_Meter : public Component {
 public:
  // In degrees; only z turns.
  static inline Vec3 rotDest{0};
  Vec3 rot{0};
  float time = 0;

  static void SetProgress(float p);

  void OnFrame() override;
};

// A length of pipe that shakes while the water runs through it. Each is known by its object's name, for as long as
// its level is loaded.
class mono_2_04A_PipeThrilling : public Component {
 public:
  static inline std::map<std::string, Ref<mono_2_04A_PipeThrilling>, std::less<>> pipeDictionary;

  // -1 while it is still.
  float progress = -1;
  Vec3 startPosition{0};
  Vec3 offset{0};
  // In degrees; only z turns.
  Vec3 rotation{0};
  // How far it shakes.
  float a = 0.07f;

  void StartThrill();
  void StopThrill();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};
