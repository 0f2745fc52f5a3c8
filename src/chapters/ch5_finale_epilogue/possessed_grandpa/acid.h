#pragma once

#include <vector>

#include "chapters/chapter.h"

class CircleCollider2D;
class item_5_05B_E_Sausage;
class mono_5_05B_A_AcidBubblesManager;

// The acid lake inside the grandfather, the small pond beside it, and the pill on its island. Either acid eats a head
// that stays in it; a head that vomits floats above the lake on its jet, and sick poured over the pill long enough
// breaks it, and both dry up.

// The lake and the pond. Each is a box from its left helper (upper left) to its right helper (lower right), with its
// surface at its top helper. The pond burns twice as fast as the lake.
class item_5_05B_A_AcidLake : public AItem {
 public:
  enum class State { FullOfAcid, Empty };

  Ref<AnimationsFramework> pondAnimations;
  Ref<Object> pondLeftHelper, pondRightHelper, pondTopHelper;
  Ref<Object> lakeLeftHelper, lakeRightHelper, lakeTopHelper;
  Ref<mono_5_05B_A_AcidBubblesManager> bubblesManager;
  // The dry look is being rebuilt after a load, without the drying scene.
  bool restoring = false;
  bool logicEnabled = true;
  // Seconds in acid, the pond's counted twice; 0 outside.
  float timeInAcid = 0;
  float timeInPondMiniBubbles = 0;
  bool deathInAcidInProgress = false;

  void AwakeItem() override;
  void RegisterItem() override;

  bool InAcid() const { return timeInAcid > 0; }
  Sequence RestoreEmptyStateCoroutine();

  void FullOfAcid_Enter();
  Sequence Empty_Enter();

 protected:
  // A restored dry lake must not dry up again: the pill's restore rebuilds it.
  bool ReentersRestoredState() const override { return false; }

 private:
  void AcidLogic();
  Sequence DeathInAcidSequenceCoroutine();
  void StartMiniBubbleAround(Vec2 head, float surface);
};

class mono_5_05B_A_AcidBubble;
class mono_5_05B_A_AcidMiniBubble;

// The bubbles that rise and burst on the acid: bursts of two or three at the spawn points, each 0.6 to 1.5 s, and the
// small ones that fizz about a head in the acid.
class mono_5_05B_A_AcidBubblesManager : public Component {
 public:
  static constexpr int kPoolSize = 25;

  std::vector<Ref<Object>> pondHelpers, lakeHelpers;
  std::vector<Ref<mono_5_05B_A_AcidBubble>> bubbles;
  std::vector<Ref<mono_5_05B_A_AcidMiniBubble>> miniBubbles;
  float pondTime = 0;
  float lakeTime = 0;
  Ref<item_5_05B_A_AcidLake> acidLake;

  Ref<mono_5_05B_A_AcidBubble> GetAcidBubble() const;
  Ref<mono_5_05B_A_AcidMiniBubble> GetAcidMiniBubble() const;
  static float RandomTime();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void Burst(const std::vector<Ref<Object>>& spawnPoints);
};

// One bubble of the pool, which follows its spawn point while it grows.
class mono_5_05B_A_AcidBubble : public Component {
 public:
  // Counts every bubble made since the level was loaded. Each bubble lies 0.1 nearer the camera than the one before.
  static inline int acidBubbleID_Counter = 0;

  Ref<Renderer> mesh;
  Ref<AnimationsFramework> animations;
  int acidBubbleID = 0;

  void OnCreate() override;
  void StartBubble(Ref<Object> spawnPoint, Vec3 offset);
  void StopBubble();
  bool IsInUse() const;

 private:
  Sequence BubbleSequenceCoroutine(Ref<Object> spawnPoint, Vec3 offset);

  SequenceHandle bubbling;
};

// A small bubble where the head burns.
class mono_5_05B_A_AcidMiniBubble : public Component {
 public:
  Ref<Renderer> mesh;
  Ref<AnimationsFramework> animations;

  void OnCreate() override;
  void StartMiniBubble(Vec3 position);
  void StopMiniBubble();
  bool IsInUse() const;

 private:
  Sequence BubbleSequenceCoroutine();

  SequenceHandle bubbling;
};

// The pill on the island. A second of sick poured on it from above, over any number of bouts, breaks it; the lake
// dries, and once the bouts have ended the head is given one spinning push.
class item_5_05B_A_Pill : public AItem {
 public:
  bool vomitted = false;
  Ref<item_5_05B_E_Sausage> sausage;
  // Seconds of sick on it, never reset.
  float vomitsTimer = 0;
  // A push of the head is waiting for the bouts to end.
  bool blow = false;

  void RegisterItem() override;
  void OnPhysicsStep() override;
  void OnDeserialized() override;

 private:
  void VomitLogic();
  Sequence VomitMeSequenceCoroutine();
  Sequence RestoreSequenceCoroutine();
};

// The jet of sick under the vomiting head, from his mouth down to where it meets the ground. While it pours the head
// slides on the ground and bounces a little.
class mono_5_05B_A_Vomits : public Component {
 public:
  // The stream's drawing is this long at scale 1.
  static constexpr float kUnitLength = 2.9f;

  Ref<AnimationsFramework> animations;
  // The inside head's circle collider: its friction and bounce are changed while he vomits.
  Ref<CircleCollider2D> gkPhysicsMaterial;
  // The stream shows at the first hit point after the start.
  bool postponeShowing = false;

  void OnCreate() override;
  void OnStart() override;
  void StartVomiting();
  void UpdateVomiting(Vec3 hitPoint);
  void StopVomiting();

 private:
  Ref<Renderer> Stream() const;
};
