#pragma once

#include "chapters/chapter.h"

// A flame on the body's wall, with its light. The first visit's tour lights those of the three trips, and each
// trip's end puts its own out; when a trip ends, every lit torch swells its light for the way out. Lit torches
// flicker for ever, and now and then go dark for a moment. On an item (the lung hole) a torch is that item's flame.
class mono_5_05B_A_Torch : public Component {
 public:
  // A trip is ending: lit torches swell, and none flashes.
  static inline bool prepareToExitFromInside = false;
  // A torch light's size at rest; the last torch made sets it.
  static inline float torchLightOrginalScale = 1;
  // What the lights swell to.
  static inline float torchLightScaleUpTo = 1.5f;

  Ref<AnimationsFramework> animations;
  Ref<LightManager> lightManager;
  // It goes dark now and then.
  bool interrupt = true;
  bool torchEnabled = false;
  // The flame of an item, which is not put out at the start.
  bool holeItem = false;
  // It has begun its swell for the way out.
  bool preparedtToExit = false;

  static void PrepareToExitFromInside(float lightScaleTo);
  static void ResetPrepareToExitFromInside() { prepareToExitFromInside = false; }

  void StartTorch(float time);
  // The same, leaving `torchEnabled` as it is.
  void RestoreStartTorch(float time);
  void StopTorch(float time);
  Sequence TurnOffAfter(float time);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDeserialized() override;

 private:
  Sequence FlashingSeuenceCoroutine();
  Sequence StartScaleUpSequenceCoroutine();
  Ref<Object> Mesh() const { return object->FindChild("Mesh"); }
  Ref<Object> LightObject() const { return object->FindChild("Light"); }
  void ShowMesh(bool shown) const;

  SequenceSlot turningOff_;
};
