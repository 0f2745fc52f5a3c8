#pragma once

#include "chapters/chapter.h"

// What gives the toilet room its life without being part of the puzzle: the lamp on its flex, the water behind the
// mirror seen in the room too, the mirror's glow and the silverfish. The chandelier and the sconce are props of the
// level data.

// The lamp that hangs from the ceiling on a long flex, and swings while the monster screams.
class item_2_04_HangingLightglim : public AItem {
 public:
  bool shakingInProgress = false;

  void RegisterItem() override;
  // A checkpoint does not keep a swing, which nothing would then end.
  void OnDeserialized() override { animations->Loop("idle"); }

  // Every scream starts it and, once its tiles have fallen, stops it. A start during the swing's end begins a second
  // swing beside the first.
  void StartShaking();
  void StopShaking() { shakingInProgress = false; }
  Sequence ShakingSequencecoroutine();
};

// The water that runs out of the open hatch behind the mirror, shown running in the room as well.
class item_2_04_WaterPouring : public AItem {
 public:
  // Its own mesh "skel_2_04_A_water_pouring", and that of the close-up's pipe.
  Ref<Renderer> renderer, rendererMirrorWaterPouring;

  void RegisterItem() override;
  void OnLogic();
};

// The light on the mirror, which glows as his head light comes near it. On an object with a light sprite.
class mono_2_04_MirrorLight : public Component {
 public:
  Ref<LightSprite> lightSprite;
  Color colorOrginal, color;
  float progress = 0;
  // The room's helper "MirrorDistanceHelper".
  Vec3 mirrorHelper{};

  // The share of the glow for a head light this far from the helper (his position less the helper's), before his
  // light's own brightness: full at the helper, nothing 4 to its left or 1 to its right, nor 1.6 above or below it.
  static float Nearness(Vec2 offset);
  void CalculateProgress();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};

class enviroment_2_04_SilverfishHeadBone;
class enviroment_2_04_SilverfishTailBone;

// One of the silverfish that run about near the skirting once the monster has come, and vanish while anything comes
// into their trigger.
class enviroment_2_04_Silverfish : public Component {
 public:
  // They may run. Every level load clears it; the bowl's use, its restore after the use and a restart set it.
  static inline bool activated = false;

  float silverfishSpeed = 3.5f;
  // Radians a second.
  float silverfishangleSpeed = 3.5f;
  // Where it was at first: the middle of its wandering.
  Vec3 breedingPosition{};
  // The leg that it runs now.
  Vec3 startPosition{}, targetPosition{};
  Ref<AnimationsFramework> animations;
  // Set by the bone behaviours below.
  Ref<Object> headBone, tailBone;

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerEnter(Ref<Collider2D> other) override;
  void OnTriggerExit(Ref<Collider2D> other) override;

  Sequence LogicSequenceCoroutine();
  // A point on the circle of radius 2 about the breeding position.
  void NewTarget();
};

// On two bone objects of a silverfish's skeleton. Each takes its bone over from the animations and tells the silverfish
// above it, however deep it lies, that it is its head or its tail.
class enviroment_2_04_SilverfishHeadBone : public Component {
 public:
  void OnCreate() override;
};
class enviroment_2_04_SilverfishTailBone : public Component {
 public:
  void OnCreate() override;
};
