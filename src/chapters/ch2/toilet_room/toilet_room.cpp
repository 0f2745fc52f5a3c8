#include "chapters/ch2/toilet_room/toilet_room.h"

namespace {

constexpr Vec2 kCameraUp{0, 2.5f};

}  // namespace

void scene_2_04_Main::AwakeScene() { doorObstacle = ObstacleNamed("DoorObstacle"); }

void scene_2_04_Main::OnStart() { CoveredMainScene::OnStart(); }

void scene_2_04_Main::OnRestarted() { CoveredMainScene::OnRestarted(); }

void scene_2_04_Main::BeginToFadeIn() { CoveredMainScene::BeginToFadeIn(); }

void scene_2_04_Main::StartNewGame() { RunLocked(StartWalkInSequenceCoroutine()); }

void scene_2_04_Main::Logic() {}

Sequence scene_2_04_Main::StartWalkInSequenceCoroutine() {
  Boy()->StartMoveSystem(Helper("StartWalkInHelper")->Position(),
                         {.arrivedCallback = [this](bool arrived) { WalkedIn(arrived); }});
  co_await NextFrame();
}

void scene_2_04_Main::WalkedIn(bool arrived) {
  if (!arrived) return;
  doorObstacle->SetEnabled(true);
  RunLocked(IllSequenceCoroutine());
}

Sequence scene_2_04_Main::IllSequenceCoroutine() {
  DreamHintManager::SetDreamEnabled(false);
  Boy()->StopMove();
  co_await BoyPlays("tummy_ache1");
  BoyRests();
  DreamHintManager::SetDreamEnabled(true);
  Globals::SaveGame("AfterStartSceneSeqeuence");
}

Sequence scene_2_04_Main::CameraUpSequenceCoroutine() {
  cameraFollowingX->DisableFollowing();
  cameraFollowingY->DisableFollowing();
  co_await Seconds(0.2f);
  co_await cameraMovement->MoveToSequenceCoroutine(kCameraUp, Ease::easeInOutSine, 0.5f,
                                                   {.startAudioListenerFollowing = true});
  co_await Seconds(1.3f);
  co_await cameraMovement->MoveToSequenceCoroutine(-kCameraUp, Ease::easeInOutSine, 1,
                                                   {.stopAudioListenerFollowing = true});
  cameraFollowingX->EnableFollowing();
  cameraFollowingY->EnableFollowing();
}

REGISTER(scene_2_04_Main, CoveredMainScene);

void item_2_04_Door::RegisterItem() {
  onTarget.Add(this, [this] { RunLocked(MainRoom<scene_2_04_Main>()->IllSequenceCoroutine()); });
}

REGISTER(item_2_04_Door, AItem);

void item_2_04_Mirror::RegisterItem() { onTarget.Add(this, &item_2_04_Mirror::OnExit); }

void item_2_04_Mirror::OnExit() { RunLocked(ExitSequenceCoroutine()); }

Sequence item_2_04_Mirror::ExitSequenceCoroutine() {
  co_await BoyPlays("mirror_reach");
  co_await Seconds(0.5f);
  EnterSubroom("Subroom_Mirror");
  co_await NextFrame();
}

REGISTER(item_2_04_Mirror, AItem);

Ref<Object> item_2_04_Ground::GetStandHelper() {
  const Ref<Object> stand = helpers["StandHelper"];
  stand->SetPosition(Vec2(InputManager::mousePosition3D));
  stand->SetLocalScale(Vec2(stand->Position().x > Boy()->object->Position().x ? 1 : -1, 1));
  return stand;
}

REGISTER(item_2_04_Ground, AItem);

void item_2_04_Pipe::RegisterItem() {}

void item_2_04_Pipe::OnTargetCollect() { RunLocked(TargetCollectSequenceCoroutine()); }

bool item_2_04_Pipe::OnUse(Ref<AItem> /*target*/) { return false; }

void item_2_04_Pipe::CollectPipe() {
  AddToInventory();
  Globals::SaveGameWithBlocker(this, "CollectPipe");
}

Sequence item_2_04_Pipe::TargetCollectSequenceCoroutine() {
  co_await BoyPlays("elbow_pipe_take");
  BoyRests();
}

Sequence item_2_04_Pipe::UsePipeSequenceCoroutine(Ref<AItem> /*target*/) { co_return; }

void item_2_04_Pipe::OnSceneStart() {}

REGISTER(item_2_04_Pipe, AItem);

void item_2_04_ToiletBowl::RegisterItem() {}

void item_2_04_ToiletBowl::OnDeserialized() {}

Sequence item_2_04_ToiletBowl::TargetSequenceCoroutine() { co_return; }

Sequence item_2_04_ToiletBowl::TargetRestartSequenceCoroutine(Ref<AItem> /*flush*/) { co_return; }

Sequence item_2_04_ToiletBowl::RestoreCoroutine() { co_return; }

void item_2_04_ToiletBowl::Become(ToiletAnimationState state) { toiletState = state; }

DESCRIBE(item_2_04_ToiletBowl, AItem) { STORED(toiletState); }

void item_2_04_FartingManager::RegisterItem() {
  Boy()->animations->SetSkin("tummy_ache");
  ChangeState(State::Active);
  onLogic.Add(this, &item_2_04_FartingManager::OnLogic);
}

void item_2_04_FartingManager::Active_Enter() {
  infinityDistanceGlobal = 0;
  GlimkinPosXOld = Boy()->object->Position().x;
}

void item_2_04_FartingManager::Disactivated_Enter() { Boy()->animations->SetSkin("default"); }

void item_2_04_FartingManager::OnLogic() {
  if (!IsIn(State::Active)) return;
  const float x = Boy()->object->Position().x;
  infinityDistanceGlobal += std::abs(x - std::exchange(GlimkinPosXOld, x));
  if (infinityDistanceGlobal <= startInterval + interval) return;
  startInterval = infinityDistanceGlobal;
  RunLocked(FartLevelUpSequenceCoroutine());
}

Sequence item_2_04_FartingManager::FartLevelUpSequenceCoroutine() {
  Boy()->StopMove();
  co_await BoyPlays("stomach_ache");
  BoyRests();
  Boy()->animations->SetSkin("tummy_ache");
}

DESCRIBE(item_2_04_FartingManager, AItem) {
  STORED(infinityDistanceGlobal);
  STORED(GlimkinPosXOld);
  STATES(Active, Disactivated);
}
