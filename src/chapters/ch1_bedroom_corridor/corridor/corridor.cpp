/*
 * Sets up the corridor scene, turns clicks on the floor into walking orders, and switches his head
 * helper and mesh layer when his head leaves him or comes back. The floor answers clicks only in
 * its Transparent state; the knight sets it to Active while he wears the head. What
 * PartHeadFromBody changes lasts until ReturnHeadToBody is called.
 */
#include "chapters/ch1_bedroom_corridor/corridor/corridor.h"

namespace {

constexpr int kHeadlessLayer = 30;
// A pointer that has moved less than this gives him no new place to walk to.
constexpr float kPointerSlack = 0.25f;

}  // namespace

void scene_1_02_Main_A::OnStart() {
  glimkinHead = AnimationsOf("skel_1_02_glimkin_chandelier");
  glimkinHead->object->Get<Renderer>()->SetEnabled(false);
  SubGameScene::OnStart();
}

void scene_1_02_Main_A::BeginToFadeIn() {
  LoadCheckpointOnFirstEntry();
  SubGameScene::BeginToFadeIn();
}

REGISTER(scene_1_02_Main_A, SubGameScene);

void item_1_02_Ground::RegisterItem() {
  ChangeState(State::Transparent);
  onOver.Add(this, &item_1_02_Ground::OnOver);
}

Ref<Object> item_1_02_Ground::GetStandHelper() {
  const Ref<Object> stand = helpers["StandHelper"];
  stand->SetPosition(Vec2(InputManager::mousePosition3D));
  // The sign of the scale keeps the side: 1 when the pointer is to his right, -1 when it is to his
  // left or level with him.
  stand->SetLocalScale(Vec2(stand->Position().x > Boy()->object->Position().x ? 1 : -1, 1));
  return stand;
}

void item_1_02_Ground::OnOver() {
  if (!IsIn(State::Transparent) || CursorManager::pinnedItem || !InputManager::click) return;
  UserInterfaceManager::lastClickedItem = nullptr;
  const AMoveComponent& walk = *Boy()->MoveSystem();
  const Vec2 pointer = InputManager::mousePosition3D;
  const bool isFree = GameSceneManager::IsWalkingScene() && !scene->IsCameraMoved() && !walk.targetItem;
  // With a target 4 units along and the same height, a pointer at 4.2 gives no new order and one
  // at 4.3 does.
  if (isFree && glm::distance(pointer, walk.targetPosition) > kPointerSlack) Boy()->OrderTo(pointer);
  CursorManager::SetPinnedItem(nullptr);
}

DESCRIBE(item_1_02_Ground, AItem) { STATES(Transparent, Active); }

void PartHeadFromBody(Ref<Object> place) {
  Boy()->UpdateHeadHelper(place);
  Boy()->object->Child("Mesh")->layer = kHeadlessLayer;
}

void ReturnHeadToBody() {
  Boy()->UpdateHeadHelper();
  Globals::soundSystem->SetAudioListenerToFollowGlimkin();
  Boy()->object->Child("Mesh")->layer = 0;
}

void TakeHeadlessGait() { Boy()->MoveSystem()->ChangeMovingMode("no_head_walk", "no_head_idle"); }
