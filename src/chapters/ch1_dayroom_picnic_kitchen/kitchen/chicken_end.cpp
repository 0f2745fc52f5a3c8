// The chicken eats the cake, and he eats the chicken.

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/chicken.h"
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/hiding.h"
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/oven.h"
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/tummy_ache.h"

namespace {

constexpr float kStopsShortOfOven = 3.5f;

}  // namespace

// The target must be set before the state changes: Run_Enter takes its direction from it, and from
// then on Hunt can no longer call the chicken away.
void npc_1_05B_Chicken::SmellCake(Ref<Object> oven) {
  chickenTarget = oven;
  ChangeState(State::RunToOven);
}

Sequence npc_1_05B_Chicken::RunToOven_Enter() {
  co_await EndsWhenHeDies();
  Run_Enter();
  // Distance is measured along the way it runs: heading right with the oven at 20, it stops once
  // past 16.5.
  co_await Until(
      [this] { return static_cast<float>(patrolDirection) * (chickenTarget->Position().x - X()) < kStopsShortOfOven; });

  // If it was near enough from the start, it may not have taken a step that turned it.
  FaceItsWay();
  // He stands before its belly, and faces it.
  if (object->LocalScale().x > 0) helpers["StandDeadHelper"]->SetLocalScale(Vec3(-1, 1, 1));
  // Otherwise the walking loop would compete with the animations of the meal.
  animatorCoroutine.Stop();
  co_await EndOfFrame();
  ChangeState(State::Eat);
}

// Plays the whole scene under one input lock, from the open oven to the dead chicken. If he is
// hidden he is called out only after the death, so that he is in the open for his laugh.
Sequence npc_1_05B_Chicken::Eat_Enter() {
  const InputLock lock;
  const Ref<AItem> oven = scene->Item("Oven");
  if (!mono_1_05B_HideManager::gkHidden) HaveHimWatch();
  PanKitchenTo(oven->object->Position().x);
  co_await EatCakeAndChoke(oven);

  if (mono_1_05B_HideManager::gkHidden) co_await CallHimOutOfHiding();
  co_await BoyActs("laugh");
  scene->ReturnMoveCamera(1, Ease::easeInOutSine);
  co_await EndOfFrame();

  oven->Disable();
  chickenInMoveObstacle->SetActive(false);
  ChangeState(State::Dead);
}

Sequence npc_1_05B_Chicken::EatCakeAndChoke(Ref<AItem> oven) {
  // Or it would eat at the pace of whatever it did last.
  animations->SetTimeScale(1);
  co_await animations->Play("1+2_open_oven");
  co_await animations->Play("1+2_eat_cake");

  animations->Loop("1+2_hurt_loop");
  oven->lightManager->StartScale(15, 0.2f);
  oven->lightManager->StartShock(0.9f, 1.1f);
  scene->cameraThrilling->StartThrill(0.08f, 4);
  co_await Seconds(3.9f);
  // The light fades in the last 0.1 of 4 seconds and is out before the oven changes state.
  oven->lightManager->StartFadeOut(0.1f);
  co_await Seconds(0.1f);

  oven->ChangeState(item_1_05B_Oven::State::OpenedEaten);
  co_await animations->Play("1+2_death");
}

Sequence npc_1_05B_Chicken::CallHimOutOfHiding() {
  co_await Seconds(2);
  mono_1_05B_HideManager::HideCancel();
  // Waits for him to come out, but for 2 seconds at most, so the scene cannot hang here with input
  // locked.
  co_await While([until = Time::Now() + 2] { return mono_1_05B_HideManager::gkHidden && Time::Now() < until; });
  HaveHimWatch();
  co_await Seconds(0.5f);
}

void npc_1_05B_Chicken::HaveHimWatch() const {
  Boy()->StopMove();
  Boy()->FaceTowards(object);
}

// Swaps the living chicken's sphere for the capsule and sets up its obstacle. In this state
// GetStandHelper returns the dead chicken's helper, and targeting it starts the meal.
void npc_1_05B_Chicken::Dead_Enter() {
  object->Child("Collider")->Get<SphereCollider>()->SetEnabled(false);
  deadCollider->SetEnabled(true);
  deadChickenObstacle->SetActive(true);
}

Sequence npc_1_05B_Chicken::TagetSequenceCoroutine() {
  co_await BoyPlays("eat_chicken");
  EnterSubroom("Subroom_E_Eats");
  co_await Seconds(3);
  // Comes 3 seconds after the subroom is asked for, and with it the swap from body to bones.
  ChangeState(State::Eaten);
}

void npc_1_05B_Chicken::Eaten_Enter() {
  ForgetHint("image_1_05B_hint11_eat_chicken");
  Show("chicken_bones");
  Hide("skel_1_05B_chicken");
  Disable();
  for (const char* name : {"Fridge", "PigHead", "TrashCan", "Shelf", "Cookbook"}) scene->Item(name)->Disable();
  scene->Item("FartingManager")->ChangeState(item_1_05B_FartingManager::State::Active);
  Globals::SetAchievement("ACHIEVEMENT_1_CHICKEN");
}
