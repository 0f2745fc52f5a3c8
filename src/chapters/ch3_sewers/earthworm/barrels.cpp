/*
 * Lets the player knock a barrel into the earthworm's mouth, which opens a timed chance to lodge
 * the mine in its eye. Targeting starts the boy's strike, the strike's "hit" event starts the
 * fall, and the fall sequence makes the worm drink and sets its eyeHoleHuge, which the mine reads
 * when it lands. The mine's canPressPilot tells the barrels whether to come back afterwards.
 */
#include "chapters/ch3_sewers/earthworm/barrels.h"

#include "chapters/ch3_sewers/earthworm/blobfish_mine.h"
#include "chapters/ch3_sewers/earthworm/earthworm_boss.h"
#include "chapters/ch3_sewers/earthworm/earthworm_level.h"

namespace {

constexpr float kLookDown = 2;
constexpr float kLookBack = 1;
constexpr int kSongs = 15;

bool MineInEye(const SubGameScene& scene) { return scene.Item<item_3_04B_Mine>("Mine")->canPressPilot; }

}  // namespace

void item_3_04B_Barrels::RegisterItem() {
  OnBoyEvent("hit", this, &item_3_04B_Barrels::BarrelsHitEvent);
  animations->Loop("idle");
  onTarget.Add(this, Locked(&item_3_04B_Barrels::TargetSequenceCoroutine));
}

// No drunk spell outlasts a checkpoint, since the spell itself is not kept: the barrels hang ready again.
void item_3_04B_Barrels::OnDeserialized() {
  if (MineInEye(*scene)) return;
  Enable();
  animations->Loop("idle");
}

void item_3_04B_Barrels::HideFallenBarrel() {
  animations->SetStartPose();
  animations->Loop("idle");
}

Sequence item_3_04B_Barrels::TargetSequenceCoroutine() {
  hittingInProgrss = true;
  co_await BoyPlays("hit_wine");
  hittingInProgrss = false;
}

void item_3_04B_Barrels::BarrelsHitEvent() {
  if (hittingInProgrss) RunLocked(HitSequenceCoroutine());
}

// A barrel falls into the earthworm's mouth; it drinks, and lolls drunk with its socket gaping.
Sequence item_3_04B_Barrels::HitSequenceCoroutine() {
  const Ref<npc_3_04B_Earthworm> worm = MainRoom<scene_3_04B_Main>()->earthworm;
  const Ref<CameraMovement> camera = scene->cameraMovement;
  animations->Once("hit");
  // Read before the camera moves: the first move takes this height off and the later one adds the
  // same amount back.
  const float cameraY = Camera::Main()->object->Position().y;
  Run(camera->MoveToSequenceCoroutine({0, -cameraY}, Ease::easeOutSine, kLookDown,
                                      {.startAudioListenerFollowing = true}));
  Disable();
  co_await animations->ToEnd();

  co_await worm->animations->Play("drink");
  worm->eyeHoleHuge = true;
  worm->animations->SetStartPose();
  worm->animations->Loop("drunken_loop");
  worm->animations->Loop("drunken_sing");
  const float drunken = worm->animations->DurationToAnimationEnd();
  // One drunken loop is watched with input still locked. With the 15 that follow, the socket stays
  // open for 16 loop lengths unless the mine lands sooner.
  co_await Seconds(drunken);

  Run(camera->MoveToSequenceCoroutine({0, cameraY}, Ease::easeOutSine, kLookBack,
                                      {.stopAudioListenerFollowing = true}));
  co_await EndOfFrame();
  // Control returns here, while the worm is still drunk, so that he can use the rest of the spell
  // to kick the mine.
  co_await HandBackInputLock();
  co_await Seconds(kSongs * drunken);

  worm->eyeHoleHuge = false;
  if (!MineInEye(*scene)) Enable();
  // A mine that struck meanwhile has already moved the worm on to other animations, and a reset
  // here would cut them off.
  if (worm->animations->IsPlaying("drunken_loop") || worm->animations->IsPlaying("drunken_sing")) {
    worm->animations->SetStartPose();
    worm->animations->Loop("idle");
  }
}

DESCRIBE(item_3_04B_Barrels, AItem) { FIELD(hittingInProgrss); }
