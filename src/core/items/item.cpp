/*
 * Gives everything tappable in a level its shared behaviour: finding its parts, pointer and tap
 * handling, walking up to it, collecting, showing and hiding. OnCreate gathers the parts and calls
 * AwakeItem; OnStart wires the delegates around RegisterItem; OnFrame raises onLogic and the back
 * button. A collectable also gets an inventory entry, whose handlers lead back to the item.
 * Visibility and being tappable are held as the active state of the children "Mesh" and
 * "Collider", not in flags of their own.
 */
#include "core/items/item.h"

#include "core/animation/animations_framework.h"
#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/input/user_interface_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/items/highlight.h"
#include "core/player/glimkin.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/world/describe.h"
#include "engine/world/world.h"
#include "presentation/audio/sound_system.h"
#include "presentation/lights/light_manager.h"
#include "presentation/menus/main_menu_button.h"

namespace {

constexpr float kHighlightZ = -9.4f;
// At this pace an animation of 2 seconds is over in 0.02.
constexpr float kSkippingTimeScale = 100;

Ref<Object> FindIn(const NameMap<Ref<Object>>& objects, std::string_view name) {
  const Ref<Object>* found = objects.Find(name);
  return found ? *found : nullptr;
}

bool IsActive(Ref<Object> part) { return part && part->IsActive(); }

}  // namespace

void AItem::OnCreate() {
  animations = object->Find<AnimationsFramework>();
  // Must be settled before the next lines, since an item outside any subroom takes subroomMain as
  // its scene.
  if (!subroomMain) subroomMain = GameSceneManager::mainScene;
  scene = object->FindAbove<SubGameScene>();
  if (!scene) scene = subroomMain;
  if (dynamic_cast<ICollectable*>(this)) {
    // The object's name becomes the entry's name, by which SetCarriedNames finds it again;
    // renaming the object therefore changes what a checkpoint refers to.
    inventoryItemData = std::make_shared<InventoryItemData>(object->name, inventoryIconFile, this);
    InventoryManager::RegisterInventoryItem(inventoryItemData);
  }
  meshes = Globals::GetChildrenFrom(object->FindChild("Mesh"));
  colliders = Globals::GetChildrenFrom(object->FindChild("Collider"));
  helpers = Globals::GetChildrenFrom(object->FindChild("Helpers"));
  if (const Ref<Object> light = object->FindChild("Light")) lightManager = light->Find<LightManager>();
  startRotation_ = object->LocalRotation();
  geometryCenter = FindIn(helpers, "GeometryCenter");

  // By now the part maps, the entry and geometryCenter are filled, so a subclass can use them. The
  // highlight comes afterwards, so a subclass may still clear highlightIfEnabled or choose another
  // centre.
  AwakeItem();
  if (highlightIfEnabled) {
    const Ref<Object> highlight = World::Instantiate("Prefabs/Highlight", {.position = GetGeometryCenterPosition()});
    highlight->SetParent(object);
    highlightScript = highlight->Get<HighlightScript>();
  }
}

void AItem::OnStart() {
  if (!glimkinToInteract) glimkinToInteract = Globals::glimkin;
  if (animations) animations->LookForSkeletonAnimation();
  if (inventoryItemData) inventoryItemData->LoadIcon();
  onOver.Add(this, &AItem::OnCommonOver);
  RegisterItem();
  ConnectCollectable();
  if (highlightIfEnabled) onClick.Add(this, &AItem::OnHighlight);
  // Comes last because it passes on the handlers of onClick, which by then include those from
  // RegisterItem and ConnectCollectable.
  if (backButtonEnabled) SetUpBackButton();
}

void AItem::SetUpBackButton() {
  const Ref<Object> button = scene->object->Child(SubGameScene::kBackButton);
  button->SetActive(false);
  scene->backButtonFromSubScene = button->Get<MainMenu_Button>();

  // With a pad or by touch the item itself can no longer be tapped, and its click handlers move to
  // the pad's back button or the one on screen. With neither, the item stays tappable and the
  // button stays hidden.
  if (UserInterfaceManager::playerUsingPad) {
    Disable();
    onBackButton.AddAll(onClick);
  } else if (UserInterfaceManager::playerUsingTouch) {
    Disable();
    button->SetActive(true);
    scene->backButtonFromSubScene->onClicked.AddAll(onClick);
  }
}

void AItem::OnFrame() {
  if (!GameSceneManager::actualSubScene) return;
  onLogic();
  if (backButtonEnabled && InputManager::backButtonDown && CursorManager::ShowCursor() && scene->IsCurrent())
    onBackButton();
}

void AItem::OnCommonOver() {
  // Off Windows, being under the pointer counts only during a press; on Windows hovering is
  // enough.
  if (Application::platform != Application::Platform::Windows && !InputManager::click) return;
  const Ref<AItem> other = CursorManager::itemOver;
  // Of overlapping items the one with the greater z wins: one at -3 replaces one at -5, while at
  // equal z the earlier one stays.
  if (other && object->Position().z <= other->object->Position().z) return;
  if (!cannotUseItemsOnThis) CursorManager::itemOver = this;
}

SequenceHandle AItem::RunLocked(Sequence sequence, std::source_location where) {
  // The caller's place in the source is handed on; taking it here would give this line for every
  // sequence.
  return Globals::StartCoroutineWithCursorManagement(this, std::move(sequence), where);
}

Ref<Object> AItem::GetStandHelperLow() const { return FindIn(helpers, "StandHelper"); }

Ref<Object> AItem::GetStandHelper() {
  const Ref<Object> helper = GetStandHelperLow();
  return helper ? helper : object;
}

Vec3 AItem::GetStandPosition() {
  // Without a moving scene there is nowhere to walk, and the zero vector says so.
  // actStandTransform then keeps its former value.
  const Ref<Object> helper = scene->movingScene ? GetStandHelper() : nullptr;
  if (!helper) return {};
  actStandTransform = helper;
  return helper->Position();
}

Vec3 AItem::GetGeometryCenterPosition() const {
  // Only a geometry centre gets the highlight's depth; an item without one gives its own position,
  // z included.
  return geometryCenter ? Globals::Vector3WithZ(geometryCenter->Position(), kHighlightZ) : object->Position();
}

void AItem::GoToStandHelper() {
  const Ref<AItem> pinned = CursorManager::PinnedOwner();
  // A pinned item is offered to this one first, and the walk follows only if it is not dealt with
  // on the spot.
  if (!pinned || !TakesPinnedItemOnTheSpot(pinned)) RunLocked(WalkHere());
}

Sequence AItem::WalkHere() {
  const Ref<Glimkin> walker = AMoveComponent::actualUsingGK ? AMoveComponent::actualUsingGK : Globals::glimkin;
  walker->OrderTo(Ref<AItem>(this));
  // Lets a frame pass before the first look at IsWalking, so the order has time to take hold.
  do {
    co_await NextFrame();
    if (InputManager::analogStick != Vec2{}) {
      Globals::glimkin->StopMove();
      co_return;
    }
  } while (walker->IsWalking());
}

InventoryEntry AItem::AutoPinningItem() {
  for (const InventoryEntry& entry : InventoryManager::inventoryItemsList) {
    // The leftmost carried entry meant for this item wins; entries without an owner are passed
    // over.
    if (entry->item && entry->item->commonTargetItem == this) return entry;
  }
  return nullptr;
}

void AItem::ConnectCollectable() {
  auto* const collectable = dynamic_cast<ICollectable*>(this);
  if (!collectable) return;
  onTarget.Add(this, [collectable] { collectable->OnTargetCollect(); });
  // Where nobody walks, nobody arrives: the tap itself takes it.
  onClick.Add(this, [this, collectable] {
    // Asked at the moment of the tap. Where he does walk, the arrival collects the item, and
    // collecting on the tap as well would add it twice.
    if (!scene->movingScene) collectable->OnTargetCollect();
  });
  // The entry is sure to exist: OnCreate made it under the same ICollectable test.
  inventoryItemData->onUse.Add(this, [collectable](Ref<AItem> target) { return collectable->OnUse(target); });
}

bool AItem::IsCarried() const { return InventoryManager::IsItemCollected(inventoryItemData); }

void AItem::AddToInventory() {
  if (!inventoryItemData) throw std::logic_error(object->name + " is no ICollectable");
  // AddNewInventoryItem does not check for duplicates, so this keeps a second slot and a second
  // pick-up sound from appearing.
  if (IsCarried()) return;
  Globals::soundSystem->PlayManual("Item_pick");
  InventoryManager::AddNewInventoryItem(inventoryItemData);
}

void AItem::RemoveFromInventory() {
  // Let go of first, so that the cursor does not hold an entry that is no longer carried.
  if (CursorManager::pinnedItem == inventoryItemData) CursorManager::SetPinnedItem(nullptr);
  InventoryManager::RemoveInventoryItem(inventoryItemData);
}

void AItem::SetEnable(bool on) {
  if (const Ref<Object> collider = object->FindChild("Collider")) collider->SetActive(on);
}

bool AItem::IsItemEnabled() const { return IsActive(object->FindChild("Collider")); }

Ref<Object> AItem::MeshNamed(std::string_view mesh) const {
  return mesh.empty() ? object->FindChild("Mesh") : meshes[mesh];
}

void AItem::SetVisible(bool on, std::string_view mesh) {
  const Ref<Object> part = MeshNamed(mesh);
  if (!part) return;
  part->SetActive(on);
  // Hiding one named mesh looks for animations in that part alone, so those elsewhere in the item
  // play on.
  const Ref<AnimationsFramework> wrapper = (mesh.empty() ? object : part)->Find<AnimationsFramework>();
  if (wrapper && !part->IsActive()) wrapper->StopAnimations();
}

void AItem::Show(std::string_view mesh) {
  SetVisible(true, mesh);
  if (animations) animations->RegisterEventDelegateMethod();
}

bool AItem::IsItemVisible(std::string_view mesh) const { return IsActive(MeshNamed(mesh)); }

void AItem::ShowAndEnable() {
  // Turned back while still hidden, if it was, so that the old rotation is not seen.
  object->SetLocalRotation(startRotation_);
  Enable();
  SetVisible(true);
}

void AItem::HideAndDisable() {
  Disable();
  Hide();
}

void AItem::SetMeshColorMultiplier(float multiply) {
  for (const auto& [name, mesh] : meshes) {
    if (const Ref<Renderer> renderer = mesh->Find<Renderer>()) renderer->multiply = multiply;
  }
}

void AItem::OnHighlight() {
  if (highlightIfEnabled) FlashHighlight();
}

void AItem::FlashHighlight() {
  // The script exists only if highlightIfEnabled was set in OnCreate; setting it later brings no
  // flash.
  if (!highlightScript) return;
  // Placed anew for each flash, as the geometry centre may have moved since the last.
  highlightScript->object->SetPosition(GetGeometryCenterPosition());
  highlightScript->StartHighlightOnce();
}

void AItem::SpeedUpAnimation() {
  // A second call must not take the hurried pace for the one to go back to.
  if (!oldTimeScale) oldTimeScale = animations->GetTimeScale();
  animations->SetTimeScale(kSkippingTimeScale);
}

void AItem::SlowDownAnimation() { Run(RestoreTimeScale()); }

Sequence AItem::RestoreTimeScale() {
  co_await Seconds(animations->DurationToAnimationEnd(0));
  // Emptying oldTimeScale lets the next SpeedUpAnimation note a fresh pace. If two restores
  // overlap, the second finds nothing and leaves the pace alone.
  if (oldTimeScale) animations->SetTimeScale(*std::exchange(oldTimeScale, std::nullopt));
}

void AItem::SkipToEndOf(const std::string& animation) {
  // The pace is raised before the animation starts, and SlowDownAnimation comes after it so that
  // the wait is measured on this animation and not on the one before.
  SpeedUpAnimation();
  animations->Once(animation);
  SlowDownAnimation();
}

DESCRIBE(AItem, StateMachine) {
  type.DoNotSerializePublic();
  FIELD(highlightIfEnabled);
  FIELD(overlayMenu);
  FIELD(usableFromDistance);
  FIELD(cannotUseItemsOnThis);
  FIELD(canStartMoveManyTimesToThisItem);
  FIELD(backButtonEnabled);
  FIELD(inventoryIconFile);
  FIELD(minimalDistanceToSee);
  FIELD(glimkinToInteract);
  FIELD(commonTargetItem);
  FIELD(subroomMain);
}
