/*
 * Ties together the protagonist's body, his walking, his light and his refusals. Orders end in
 * StartMoveSequenceCoroutine, which waits until nothing holds him back and then gives the goal to
 * the current move mode; UpdateMove drives that mode from the physics step or the late frame. The
 * modes can be held by another body, so methods here compare the mode's glimkin with this one
 * before relying on it. While a walk waits, walkInQueue is set and further walks are dropped.
 */
#include "core/player/glimkin.h"

#include "core/animation/animations_framework.h"
#include "core/input/cursor_manager.h"
#include "core/input/user_interface_manager.h"
#include "core/items/item.h"
#include "core/player/path_agent.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/init_managers.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/describe.h"
#include "engine/world/raised_flag.h"
#include "engine/world/world.h"
#include "presentation/audio/sound_system.h"
#include "presentation/hints/dream_hint_manager.h"
#include "presentation/lights/light_manager.h"

DESCRIBE(Glimkin, AGlimkin) {
  FIELD(maxMovingDistance);
  FIELD(lateMoveUpdate);
  FIELD(keepsLightAfterDream);
  FIELD(headSkeleton);
  FIELD(fishSkeleton);
  type.Shown("walkInQueue", &Glimkin::walkInQueue);
}

namespace {

constexpr int kPadIconLayer = 14;
constexpr float kSpokenRefusalTime = 0.6f;

}  // namespace

void Glimkin::OnCreate() {
  RenewModes();
  agent = object->Find<CustomTrekmapAgent>();
  animations = object->Find<AnimationsFramework>();
  dreamHints = object->Find<DreamHintManager>();
  if (const Ref<Object> light = object->FindChild("GlimkinLight")) {
    lightManager = light->Find<LightManager>();
    if (const Ref<Object> fake = light->FindChild("FakeLight")) {
      for (const Ref<LightSprite>& sprite : fake->GetAll<LightSprite>()) sprite->SetEnabled(false);
      for (const Ref<Renderer>& renderer : fake->GetAll<Renderer>()) renderer->SetEnabled(false);
    }
  }
  // Comes before the pad icon, which is placed at the head helper.
  UpdateHeadHelper();
  CreatePadIcon();
}

void Glimkin::OnStart() {
  MoveSystem()->StartMoveObserverWithGlimkin(this);
  if (fakeLightManager) fakeLightManager->StartFadeOut(0);
}

void Glimkin::OnPhysicsStep() {
  // Together with OnLateFrame this moves him in just one of the two steps, as lateMoveUpdate
  // chooses.
  if (!lateMoveUpdate) UpdateMove();
}

void Glimkin::OnLateFrame() {
  if (lateMoveUpdate) UpdateMove();
  TurnLightWithBody();
  if (UserInterfaceManager::playerUsingPad) UpdatePadIcon();
}

void Glimkin::UpdateMove() {
  if (MoveSystem()->glimkin == this) MoveSystem()->UpdateMove();
}

void Glimkin::TakeOverFrom(Ref<Glimkin> previous) {
  // The old body gives up its tag, so that the two do not both carry "Glimkin".
  previous->object->tag = "Untagged";
  Globals::glimkin = this;
  object->tag = "Glimkin";
  dreamHints->SetEnabled(true);
  agent->SetEnabled(true);
  SetEnabled(true);
}

void Glimkin::UpdateHeadHelper(Ref<Object> helper) {
  // Without an argument the light returns to his own head helper. Its local position and rotation
  // are cleared so that nothing is left over from the former parent.
  headHelper = helper ? helper : object->Child("Helpers/HeadHelper");
  if (!lightManager) return;
  lightManager->object->SetParent(headHelper, Object::Keep::LocalPlace);
  lightManager->object->SetLocalPosition(Vec3(0));
  lightManager->object->SetLocalRotation(0);
  lightManager->myTransform = headHelper;
}

void Glimkin::TurnLightWithBody() const {
  if (!lightManager) return;
  Ref<Object> body = lightManager->object;
  // From the light, three steps up pass the head helper and "Helpers" and reach his own object, if
  // the helper is the usual one. With fewer parents the light is not turned.
  for (int level = 0; level < 3 && body; ++level) body = body->Parent();
  if (body) lightManager->object->SetLocalRotation(body->LocalRotation());
}

void Glimkin::CreatePadIcon() {
  actualPinnedUsingPad = World::Create("InventoryItemPinned (pad)", object);
  actualPinnedUsingPad->layer = kPadIconLayer;
  actualPinnedUsingPad->Add<SpriteRenderer>()->glow = true;
  actualPinnedUsingPad->SetPosition(headHelper->Position());
}

void Glimkin::UpdatePadIcon() const {
  const Vec3 size = object->LocalScale();
  // The height follows his size: a vertical scale of 0.5 puts the icon 1 above the head helper.
  // The small negative z brings it in front.
  actualPinnedUsingPad->SetPosition(headHelper->Position() + Vec3(0, 2 * size.y, -0.1f));
  actualPinnedUsingPad->SetLocalScale(0.8f * Vec3(size.x, size.y, size.y));
  actualPinnedUsingPad->SetRotation(0);

  // Where another body is steered, this one shows no icon; if none is named, he counts as steered.
  const bool steered = !AMoveComponent::actualUsingGK || AMoveComponent::actualUsingGK == this;
  const InventoryEntry& pinned = CursorManager::pinnedItem;
  actualPinnedUsingPad->Get<SpriteRenderer>()->sprite = pinned && steered ? pinned->iconSprite : nullptr;
}

// Only the picture goes. The object stays active, and its components with it.
void Glimkin::Hide() const { object->Child("Mesh")->SetActive(false); }

void Glimkin::Show() const { object->Child("Mesh")->SetActive(true); }

void Glimkin::OrderTo(Ref<AItem> item) {
  // An order that is dropped leaves the waiting walk what it carries.
  if (!walkInQueue || errand_.target == item) errand_ = {item, CursorManager::PinnedOwner()};
  // StartMoveSystem may return early for the item he is already heading for, so what he carries is
  // brought up to date here.
  if (MoveSystem()->targetItem == item) MoveSystem()->pinnedItemForUse = CarriedFor(item);
  StartMoveSystem(item);
}

void Glimkin::OrderTo(Vec2 point) {
  // A walk that is still waiting keeps its errand, since this order will be dropped.
  if (!walkInQueue) errand_ = {};
  StartMoveSystem(point);
}

void Glimkin::StartMoveSystem(Ref<AItem> item) {
  if (!item->canStartMoveManyTimesToThisItem && MoveSystem()->targetItem == item) return;
  const Vec3 standPosition = item->GetStandPosition();
  // A stand position of zero means that there is no place to walk to.
  if (standPosition != Vec3(0)) Run(StartMoveSequenceCoroutine(standPosition, item, {}));
}

void Glimkin::StartMoveSystem(Vec2 point, WalkOptions options) {
  Run(StartMoveSequenceCoroutine(point, nullptr, std::move(options)));
}

Sequence Glimkin::WalkTo(Ref<AItem> item) {
  StartMoveSystem(item);
  co_await UntilHeStands();
}

Sequence Glimkin::WalkTo(Vec2 point, WalkOptions options) {
  StartMoveSystem(point, std::move(options));
  co_await UntilHeStands();
}

Sequence Glimkin::WalkTo(Ref<Object> place, WalkOptions options) {
  co_await WalkTo(Vec2(place->Position()), std::move(options));
}

Wait Glimkin::UntilHeStands() {
  // The wait also ends when he is destroyed.
  return While([self = Ref<Glimkin>(this)] { return self && self->IsWalking(); });
}

Sequence Glimkin::StartMoveSequenceCoroutine(Vec2 standPos, Ref<AItem> item, WalkOptions options) {
  MoveSystem()->OnDestinationInvalid();
  // Without an active agent he cannot walk, so an order that asks for the event is handed to the
  // handlers of onStartMove instead.
  if ((!agent || !agent->IsActiveAndEnabled()) && options.eventOnStartMove && onStartMove.HasHandlers()) {
    onStartMove();
    co_return;
  }
  // One walk may wait at a time, and the point (0, 0) counts as no goal.
  if (walkInQueue || standPos == Vec2(0)) co_return;
  co_await WaitForLeaveToWalk();

  // Read after the wait, because he may have been moved meanwhile; it is the point he returns to
  // if the way is too long.
  const Vec2 start = object->Position();
  // A mode that another body took in the meantime, or that was chosen without being started, is his from now on.
  if (MoveSystem()->glimkin != this) MoveSystem()->StartMoveObserver(object);
  MoveSystem()->StartMove(standPos, item, options);

  // The length of the way is known only once the move has started. If maxMovingDistance is 20 and
  // 25 remain, he sets out, stops a frame later and walks back to the start.
  if (IsLoneHead() || agent->RemainingDistance() <= maxMovingDistance) co_return;
  co_await NextFrame();
  StopMove();
  // The way back is no arrival, so it must not set off what was to happen at the goal.
  options.arrivedCallback = nullptr;
  MoveSystem()->StartMove(start, nullptr, options);
}

Sequence Glimkin::WaitForLeaveToWalk() {
  // The flag stays up for the whole wait, which makes StartMoveSequenceCoroutine drop orders that
  // come in between.
  const RaisedFlag waiting(this, walkInQueue);
  co_await While([this] { return dreamHints && dreamHints->show; });
  while (!blockingQueue.empty()) {
    // A blocker that is gone or no longer blocks leaves the queue for good, and has to be added
    // again to block later.
    std::erase_if(blockingQueue,
                  [](const Ref<Component>& c) { return !c || !dynamic_cast<IWalkObserverBlocker&>(*c).Blocking(); });
    co_await NextFrame();
  }
}

void Glimkin::AddBlocker(IWalkObserverBlocker* blocker) {
  // Kept as a component reference, which shows when the blocker has been destroyed. One that is
  // not a Component makes the cast throw.
  const Ref<Component> component = &dynamic_cast<Component&>(*blocker);
  if (std::ranges::find(blockingQueue, component) == blockingQueue.end()) blockingQueue.push_back(component);
}

// For callers that show an animation of their own, which StopMove would replace by the idle one.
void Glimkin::StopMoveKeepingAnimation() {
  if (agent) agent->Stop();
  MoveSystem()->StopMoveSound();
  MoveSystem()->OnDestinationInvalid();
}

// The modes are shared with the dog, and speak of whichever body took them last.
Ref<AnimationsFramework> Glimkin::ShownAnimations() const {
  const AMoveComponent* mode = MoveSystem();
  return mode->glimkin.Get() == this ? mode->GetActiveAnimation() : animations;
}

void Glimkin::StopMove() {
  StopMoveKeepingAnimation();
  const Ref<AnimationsFramework> shown = ShownAnimations();
  if (!shown) return;
  // A mode without an idle animation leaves him in the setup pose.
  if (const std::string& idle = MoveSystem()->idleAnimationName; idle.empty()) {
    shown->SetStartPose();
  } else {
    shown->Loop(idle);
  }
}

bool Glimkin::BetterNot(Ref<AItem> targetItem, std::string otherAnimation, std::string nextAnim) {
  Globals::StartCoroutineWithCursorManagement(
      this, BetterNotItSequnceCoroutine(targetItem, std::move(otherAnimation), std::move(nextAnim)));
  // The answer comes at once and is the same each time; the refusal itself plays on in its
  // sequence.
  return true;
}

Sequence Glimkin::BetterNotItSequnceCoroutine(Ref<AItem> targetItem, std::string otherAnimation, std::string nextAnim) {
  const RaisedFlag refusing(this, betterNotInProgress);
  StopMove();
  const Ref<AnimationsFramework> shown = MoveSystem()->GetActiveAnimation();
  // Where he walks, he acts the refusal and the pinned item is put away. Elsewhere it is only
  // spoken, and the item stays pinned.
  if (GameSceneManager::IsWalkingScene()) {
    if (targetItem) FaceTowards(targetItem->object);
    co_await shown->Play(otherAnimation.empty() ? "better_not" : otherAnimation);
    CursorManager::SetPinnedItem(nullptr);
    if (otherAnimation.empty()) shown->SetStartPose();
  } else {
    // The voice comes from his head only where the level keeps the listener with him; otherwise no
    // source object is given.
    const Ref<Object> from = InitManagers::LevelSays(&InitManagers::listenerStaysWithHim) ? headHelper : nullptr;
    Globals::soundSystem->PlayManual("better_not", from, {.ignoreProbability = true});
    co_await Seconds(kSpokenRefusalTime);
  }
  if (!nextAnim.empty()) shown->Once(nextAnim);
}

bool Glimkin::CanBeAttacked() const {
  const Ref<SubGameScene> scene = GameSceneManager::actualSubScene;
  // The order matters: a dead hero or an exposing scene counts even while the cursor is hidden,
  // which otherwise rules an attack out.
  if (dead || (scene && scene->ExposesGlimkinToAttack())) return true;
  if (!CursorManager::ShowCursor()) return false;
  if (MoveSystem()->moving) return true;
  const std::string_view playing = MoveSystem()->GetActiveAnimation()->Playing();
  // Standing still, he can be attacked only if nothing plays or the walking animation does;
  // another animation shields him until it ends.
  return playing.empty() || playing == MoveSystem()->defaultMovingAnimationName;
}
