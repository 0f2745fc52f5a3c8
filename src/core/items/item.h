#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/name_map.h"
#include "engine/world/delegate.h"
#include "engine/world/object.h"
#include "engine/world/state_machine.h"

class AItem;
class AnimationsFramework;
class Glimkin;
class HighlightScript;
class InventoryItemData;
class LightManager;
class SubGameScene;

// An item that is also one of these gets an inventory entry, and needs no wiring of its own: after its RegisterItem,
// his arrival calls OnTargetCollect, and so does a tap where nobody walks.
class ICollectable {
 public:
  // He has walked up to it, or it was tapped in a close-up.
  virtual void OnTargetCollect() = 0;
  // He uses it on another item; false makes him refuse.
  virtual bool OnUse(Ref<AItem> targetItem) = 0;

 protected:
  ~ICollectable() = default;
};

// Anything in a level that can be tapped: things, doors, monsters, people. Each of its object's children is optional:
//   "Mesh"      what is seen; active means visible
//   "Collider"  what is tapped; active means enabled
//   "Helpers"   named points, among them "StandHelper" and "GeometryCenter"
//   "Light"     a light of its own
// A subclass looks things up in AwakeItem and adds its handlers in RegisterItem.
class AItem : public StateMachine {
 public:
  // It flashes when it is tapped.
  bool highlightIfEnabled = true;
  // The inventory bar stays shut while the pointer is over it.
  bool overlayMenu = true;
  bool usableFromDistance = false;
  bool cannotUseItemsOnThis = false;
  bool canStartMoveManyTimesToThisItem = false;
  // Its `onClick` is the subroom's way back, and the back button stands in for it.
  bool backButtonEnabled = false;
  std::string inventoryIconFile;
  // How near he must be for the pad to pick it.
  float minimalDistanceToSee = 2;
  // Who walks to it; the protagonist unless it is set.
  Ref<Glimkin> glimkinToInteract;
  // What this collectable is meant to be used on.
  Ref<AItem> commonTargetItem;

  Ref<SubGameScene> scene;
  Ref<SubGameScene> subroomMain;
  NameMap<Ref<Object>> meshes, colliders, helpers;
  // Each of these may be missing.
  Ref<AnimationsFramework> animations;
  Ref<LightManager> lightManager;
  Ref<HighlightScript> highlightScript;
  Ref<Object> geometryCenter;
  std::shared_ptr<InventoryItemData> inventoryItemData;
  // The stand helper of the last GetStandPosition. He faces the way of the sign of its x scale.
  Ref<Object> actStandTransform;

  // Its subroom begins to fade in, and has faded in. Neither is raised when a checkpoint is restored.
  Delegate<> onSceneStart, onSceneStartAfterFade;
  // He has walked up to it with nothing in hand.
  Delegate<> onTarget;
  // Every frame under the pointer.
  Delegate<> onOver;
  // Tapped with nothing in hand.
  Delegate<> onClick;
  Delegate<> onBackButton;
  // Every frame while any subroom is shown.
  Delegate<> onLogic;

  virtual void AwakeItem() {}
  virtual void RegisterItem() {}
  // Where he walks to; none means no walk.
  virtual Ref<Object> GetStandHelper();
  // The carried entry that a tap on this item uses by itself.
  virtual std::shared_ptr<InventoryItemData> AutoPinningItem();
  // Pad play: true when the item has dealt with the pinned one where he stands, so that he does not walk up to it.
  virtual bool TakesPinnedItemOnTheSpot(Ref<AItem> /*pinned*/) { return false; }

  // Run, with input locked meanwhile.
  SequenceHandle RunLocked(Sequence sequence, std::source_location where = std::source_location::current());
  // A handler that does just that: `onTarget.Add(this, Locked(&item_0_01_TV::EnterSubsceneCoroutine));`
  template <class Self>
  Delegate<>::Handler Locked(Sequence (Self::*sequence)(),
                             std::source_location where = std::source_location::current()) {
    return [this, sequence, where] { RunLocked((static_cast<Self*>(this)->*sequence)(), where); };
  }

  Ref<Object> GetStandHelperLow() const;
  // Zero means no walk.
  Vec3 GetStandPosition();
  Vec3 GetGeometryCenterPosition() const;
  // Pad play: walks him here with input locked, until he arrives or the stick is moved.
  void GoToStandHelper();

  bool IsCarried() const;
  void AddToInventory();
  void RemoveFromInventory();

  void SetEnable(bool on);
  void Enable() { SetEnable(true); }
  void Disable() { SetEnable(false); }
  bool IsItemEnabled() const;

  // One child of "Mesh", or without a name all of it. What is hidden stops its animations.
  void SetVisible(bool on, std::string_view mesh = {});
  void Show(std::string_view mesh = {});
  void Hide(std::string_view mesh = {}) { SetVisible(false, mesh); }
  bool IsItemVisible(std::string_view mesh = {}) const;
  // Also turns it back as it stood at first.
  void ShowAndEnable();
  void HideAndDisable();
  void SetMeshColorMultiplier(float multiply);

  void OnHighlight();
  // The same, even after `highlightIfEnabled` has been cleared.
  void FlashHighlight();

  // Between these two, an animation that is started reaches its last pose at once and in silence.
  void SpeedUpAnimation();
  void SlowDownAnimation();
  // Both, around one animation: for a restore step.
  void SkipToEndOf(const std::string& animation);

  // A subclass has AwakeItem, RegisterItem and `onLogic` for these.
  void OnCreate() final;
  void OnStart() final;
  void OnFrame() final;

 protected:
  AItem() = default;

 private:
  void OnCommonOver();
  void SetUpBackButton();
  void ConnectCollectable();
  Ref<Object> MeshNamed(std::string_view mesh) const;
  Sequence WalkHere();
  Sequence RestoreTimeScale();

  float startRotation_ = 0;
  std::optional<float> oldTimeScale;
};
