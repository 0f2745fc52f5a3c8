#include "chapters/ch5_attic_bunny/snotty_bunny/snotty_bunny_level.h"

#include "chapters/ch5_attic_bunny/snotty_bunny/lamp.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/moths.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/room_items.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/vacuum.h"
#include "core/player/move_fly.h"
#include "core/player/move_head.h"

namespace {

// His light in the room.
constexpr Vec2 kRoomLight = {11, 3};
constexpr float kLightEase = 0.5f;
// The dog's last flight, to its place by the door.
constexpr float kEndFlightSeconds = 4;
// The crash-landing.
constexpr float kDarkBeforeCrash = 3;
constexpr float kCrashDepth = -3;
constexpr float kHeadDepth = -1.45f;
constexpr float kHeadLightComesOn = 0.4f;
// Giddy from the fall, the head rolls faster for the rest of this visit.
constexpr float kRollSpeedAfterCrash = 400;

constexpr char kWalkingBody[] = "GlimkinWalking_5_02";

void EaseHeadLight(Vec2 scale) { HeadLight()->StartScale(scale.x, scale.y, kLightEase); }

}  // namespace

void scene_5_02_Main::OnStart() {
  CoveredMainScene::OnStart();
  // The crash-landing shows the dog, where it comes to rest under the window.
  Globals::devirez->object->SetPosition(Helper("DevirezStartHelper")->Position());
  Globals::devirez->object->SetActive(false);
  AGlimkin::MoveFly.flying502 = true;
  vacuum = Item<item_5_02_Vacuum>("Vacuum");
  groundColliderUnderFloor = FoundUnlessSet(groundColliderUnderFloor, "GroundColliderUnderFloor", false);
  groundColliderRoom = FoundUnlessSet(groundColliderRoom, "GroundColliderRoom", false);
  devirezBottomObstacle = FoundUnlessSet(devirezBottomObstacle, "DevirezBottomObstacle", false);
  walkingBottomObstacle = FoundUnlessSet(walkingBottomObstacle, "WalkingBottomObstacle", true);
  walkingTopObstacle = FoundUnlessSet(walkingTopObstacle, "WalkingTopObstacle", true);
  snottyEndingObstacle = FoundUnlessSet(snottyEndingObstacle, "SnottyEndingObstacle", true);
  snottyEatingObstacle = FoundUnlessSet(snottyEatingObstacle, "SnottyEatingObstacle", true);
  moths = Npc<npc_5_02_Moths>("Moths");
  vacuum = Item<item_5_02_Vacuum>("Vacuum");
  lamp = Item<item_5_02_Lamp>("Lamp");
  lampSwitch = Item<item_5_02_LampSwitch>("LampSwitch");
  cables = Item<item_5_02_Cables>("Cables");
  // Only the head's hints count until he has his body, which lies headless in the left mound.
  if (!glimkinWalking) glimkinWalking = World::Get(kWalkingBody);
  glimkinWalking->Get<DreamHintManager>()->SetEnabled(false);
  glimkinWalking->SetPosition(Helper("WalkingStartHelper")->Position());
  const Ref<AnimationsFramework> body = glimkinWalking->Get<Glimkin>()->animations;
  body->AddEventCallback("head_on", this, [body] { body->SetSkin("default"); });
}

// A field that the level filled stays as the level left it; one found by its name may start switched off.
Ref<Object> scene_5_02_Main::FoundUnlessSet(Ref<Object> set, std::string_view name, bool switchedOff) {
  if (set) return set;
  const Ref<Object> found = object->Child(name);
  if (found && switchedOff) found->SetActive(false);
  return found;
}

void scene_5_02_Main::BeginToFadeIn() {
  if (firstTime) {
    // The bunny's light shows only what it eats; the body's light comes on with the head. The dog, which keeps to the
    // light, gives none of its own here.
    Globals::devirez->lightManager->StartFadeOut(0);
    npcs["SnottyBunny"]->Child("EatingLight")->Get<LightManager>()->StartFadeOut(0);
    glimkinWalking->Get<Glimkin>()->lightManager->StartFadeOut(0);
  }
  CoveredMainScene::BeginToFadeIn();
  if (IsNewGame()) return;
  EaseHeadLight(kRoomLight);
}

void scene_5_02_Main::StartNewGame() { RunLocked(StartSequenceCoroutine()); }

// Once he has his body, it has its head too.
void scene_5_02_Main::OnDeserialized() {
  if (World::Get("Subroom_Main/VacuumWind")->Get<mono_5_02_VacuumWind>()->finishedFirstStage) {
    glimkinWalking->Get<AnimationsFramework>()->SetSkin("default");
  }
}

namespace {

void ShowBody(Ref<Glimkin> body, bool shown) {
  body->ShownAnimations()->LookForSkeletonAnimation();
  body->ShownAnimations()->meshRenderer->SetEnabled(shown);
}

}  // namespace

// Three seconds of dark; then his head crashes in through the round window and bounces on the boards, and the dog
// tumbles in after it, lies dazed a while, shakes itself and flies up over him.
Sequence scene_5_02_Main::StartSequenceCoroutine() {
  const Ref<Glimkin> head = Boy();
  const Ref<Glimkin> dog = Globals::devirez;
  HeadLight()->StartFadeOut(0);
  dog->object->SetActive(true);
  head->ShownAnimations()->LookForSkeletonAnimation();
  dog->animations->LookForSkeletonAnimation();
  dog->animations->StopAnimations();
  ShowBody(head, false);
  ShowBody(dog, false);
  co_await Seconds(kDarkBeforeCrash);

  head->ShownAnimations()->Once("crashland");
  head->object->SetZ(kCrashDepth);
  ShowBody(head, true);
  Item("Window")->animations->Once("break");
  Item<item_5_02_Box>("Box")->FallFromShelf();
  HeadLight()->StartFadeIn(kHeadLightComesOn);
  co_await Seconds(0.3f);

  HeadLight()->StartScale(kRoomLight.x, kRoomLight.y, kLightEase);
  co_await Seconds(2.6f);

  dog->animations->SetStartPose();
  dog->animations->Once("crashland_start");
  dog->animations->skeletonAnimation->Advance(0);
  dog->object->SetZ(kCrashDepth);
  ShowBody(dog, true);
  co_await Seconds(1);
  co_await dog->animations->ToEnd();

  dog->animations->Loop("crashland_loop");
  co_await dog->animations->ToEnd();
  co_await dog->animations->Play("crashland_end");

  dog->animations->SetStartPose();
  dog->animations->Loop("fly_happy");
  AGlimkin::MoveRoll.rollSpeed = kRollSpeedAfterCrash;
  head->object->SetZ(kHeadDepth);
  Item<item_5_02_Window>("Window")->HideMaskAndFront();
  Globals::SaveGame("AfterStart");
}

// The dog flies to its place by the door facing left, and turns to him only once it is there.
Sequence scene_5_02_Main::StartDevirezEndingCoroutineSequence() {
  const Ref<Glimkin> dog = Globals::devirez;
  dog->agent->SetEnabled(false);
  dog->MoveSystem()->FlipX(Glimkin::kLeft);
  dog->object->Get<MoveTo>()->StartMove(Helper("DevirezEndHelper")->Position(), kEndFlightSeconds);
  co_await Seconds(kEndFlightSeconds);
  dog->MoveSystem()->FlipX(Boy()->object->Position().x > dog->object->Position().x ? Glimkin::kRight : Glimkin::kLeft);
  co_await NextFrame();
}

void scene_5_02_Main::ChangeGroundCollidersToWalking() {
  groundColliderRoom->tag = "GroundCollider";
  groundColliderUnderFloor->SetActive(false);
  walkingTopObstacle->SetActive(true);
  walkingBottomObstacle->SetActive(true);
  devirezBottomObstacle->SetActive(false);
  npcs["SnottyBunny"]->Child("Collider")->Get<BoxCollider>()->SetEnabled(false);
}

DESCRIBE(scene_5_02_Main, SubGameScene) {
  FIELD(groundColliderUnderFloor);
  FIELD(groundColliderRoom);
  FIELD(devirezBottomObstacle);
  FIELD(walkingBottomObstacle);
  FIELD(walkingTopObstacle);
  FIELD(snottyEndingObstacle);
  FIELD(snottyEatingObstacle);
  FIELD(glimkinWalking);
}
