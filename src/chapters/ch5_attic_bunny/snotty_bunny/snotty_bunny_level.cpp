#include "chapters/ch5_attic_bunny/snotty_bunny/snotty_bunny_level.h"

#include "core/player/move_fly.h"

namespace {

// His light in the room.
constexpr Vec2 kRoomLight = {11, 3};
constexpr float kLightEase = 0.5f;

constexpr char kWalkingBody[] = "GlimkinWalking_5_02";

void EaseHeadLight(Vec2 scale) { HeadLight()->StartScale(scale.x, scale.y, kLightEase); }

}  // namespace

void scene_5_02_Main::OnStart() {
  CoveredMainScene::OnStart();
  if (Globals::devirez) AGlimkin::MoveFly.flying502 = true;
  groundColliderUnderFloor = FoundUnlessSet(groundColliderUnderFloor, "GroundColliderUnderFloor", false);
  groundColliderRoom = FoundUnlessSet(groundColliderRoom, "GroundColliderRoom", false);
  devirezBottomObstacle = FoundUnlessSet(devirezBottomObstacle, "DevirezBottomObstacle", false);
  walkingBottomObstacle = FoundUnlessSet(walkingBottomObstacle, "WalkingBottomObstacle", true);
  walkingTopObstacle = FoundUnlessSet(walkingTopObstacle, "WalkingTopObstacle", true);
  snottyEndingObstacle = FoundUnlessSet(snottyEndingObstacle, "SnottyEndingObstacle", true);
  snottyEatingObstacle = FoundUnlessSet(snottyEatingObstacle, "SnottyEatingObstacle", true);
  // Only the head's hints count until he has his body.
  // His body lies in the left mound, drawn in the room, until the wind brings the head to it.
  if (!glimkinWalking) glimkinWalking = World::Get(kWalkingBody);
  glimkinWalking->Get<DreamHintManager>()->SetEnabled(false);
  glimkinWalking->SetPosition(Helper("WalkingStartHelper")->Position());
  glimkinWalking->SetActive(false);
}

// A field that the level filled stays as the level left it; one found by its name may start switched off.
Ref<Object> scene_5_02_Main::FoundUnlessSet(Ref<Object> set, std::string_view name, bool switchedOff) {
  if (set) return set;
  const Ref<Object> found = object->Child(name);
  if (found && switchedOff) found->SetActive(false);
  return found;
}

void scene_5_02_Main::BeginToFadeIn() {
  CoveredMainScene::BeginToFadeIn();
  EaseHeadLight(kRoomLight);
}

// The head and the dog come to rest under the window, and the dog flies over him.
void scene_5_02_Main::StartNewGame() {
  Globals::devirez->object->SetPosition(Helper("DevirezStartHelper")->Position());
  Globals::devirez->animations->Loop("fly_happy");
  Globals::SaveGame("AfterStart");
}

void scene_5_02_Main::ChangeGroundCollidersToWalking() {
  groundColliderRoom->tag = "GroundCollider";
  groundColliderUnderFloor->SetActive(false);
  walkingTopObstacle->SetActive(true);
  walkingBottomObstacle->SetActive(true);
  devirezBottomObstacle->SetActive(false);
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
