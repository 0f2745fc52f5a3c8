#pragma once

#include "chapters/chapter.h"

class item_4_04B_Ground;

// The faucet that juts from a pipe. The spider's body knocks it out and then takes it; the rolling head only tries.
class item_4_04B_Faucet : public AItem, public ICollectable {
 public:
  enum class State { InPipe, CanBeTaken, Taken };

  Ref<item_4_04B_Ground> ground;
  // The tap shapes of its "Collider": in the pipe, and on the ground.
  std::vector<Ref<PickCollider>> colliders;
  // It has fallen out of the pipe.
  bool onGround = false;
  // A faucet sequence runs; the skullberry holds its vomit back meanwhile.
  bool actionWithFaucetInProgress = false;

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;
  void OnTargetCollect() override;
  bool OnUse(Ref<AItem> target) override;

  void InPipe_Enter();
  Sequence CanBeTaken_Enter();
  Sequence Taken_Enter();

 protected:
  // A restored take is not played again.
  bool ReentersRestoredState() const override { return false; }

 private:
  void TapTouchEvent();
  Sequence TapTouchSequenceCoroutine();
  Sequence LookAfraidSequejncecoroutine();
  Sequence RestoreOnGroundCoroutine();
};

// The watering can, first wrapped in a cocoon of web under the bathtub. Vomit opens the cocoon and the can can be
// taken; filled at the barrel, it is poured on the skullberry.
class item_4_04B_WateringCan : public AItem, public ICollectable {
 public:
  enum class State { Cocoon, CocoonVomited, WateringCan, WateringCanFull };

  bool canBeTaken = false;
  // It has left its place.
  bool isTaken = false;
  bool inInventory = false;

  void RegisterItem() override;
  void OnDeserialized() override;
  void OnTargetCollect() override;
  bool OnUse(Ref<AItem> target) override;
  Ref<Object> GetStandHelper() override;

  void Cocoon_Enter();
  Sequence CocoonVomited_Enter();

  // His take's events.
  void HideWateringCan();
  void AddCanToInventory();

 private:
  void CocoonTouchEvent();
  Sequence HitSequenceCoroutine();
  Sequence CocoonTouchSequenceCoroutine();
  Sequence TargetCollectSequenceCoroutine();
  Sequence SaveWhenCarried();
  Sequence RestoreOpenedCoroutine();
};

// The close-up that looks down into the lying barrel, with the spider's forelegs at its rim. The subroom's own puppet,
// "skel_4_04B_A_glimkin", is all of him there.
class scene_4_04B_A_Barrel : public SubGameScene {
 public:
  Ref<AnimationsFramework> glimkinAnimations;

  void AwakeScene() override;
  void OnStart() override;
  void Logic() override {}
};

// The barrel seen from above: the faucet is fitted to it, and the empty can filled from it.
class item_4_04B_A_Barrel : public AItem {
 public:
  enum class State { Barrel, BarrelWithFaucet };

  static constexpr char kFullCanIcon[] = "InventoryIcons/4_04B_Skullberry/inventory_4_04B_watering_can_full";

  // The can has been filled.
  bool filledCan = false;
  // The barrel's capsule and the fitted faucet's sphere.
  Ref<PickCollider> barrelCollider, faucetCollider;
  std::shared_ptr<const Sprite> iconWateringCanFullfilledSprite;
  Ref<AnimationsFramework> gkAnimations;

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;
  std::shared_ptr<InventoryItemData> AutoPinningItem() override;

  // Each runs with input locked; used on the barrel in the main room, he first looks in.
  void FaucetUse(Ref<item_4_04B_Faucet> faucet);
  void WateringCanUse(Ref<item_4_04B_WateringCan> can);

  void Barrel_Enter();
  void BarrelWithFaucet_Enter();

 private:
  void OnClick();
  Sequence TouchSequenceCoroutine();
  Sequence FaucetUseSequencecoroutine(Ref<item_4_04B_Faucet> faucet);
  Sequence WateringCanUseSequencecoroutine(Ref<item_4_04B_WateringCan> can);
  Sequence LookInFromTheMainRoom();
};
