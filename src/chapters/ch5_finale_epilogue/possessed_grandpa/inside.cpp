/*
 * Wires up the subroom where the head rolls alone, and drives its entries, exits and restores.
 * AwakeScene and OnStart collect the torches, teeth and organs first, because the tour and the
 * restore both work on them. From then on firstTimeInsideShowHeart decides the path: while it is
 * set, an entry plays the tour, which starts the gas, torches and teeth and then clears it; once
 * it is clear, a restore starts these without the show. Two more flags settle whether a restore
 * starts the teeth at once or leaves them to the end of the fade-in.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/inside.h"

#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/ear.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/heart.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/intestines.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/teeth.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/torches.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/physics.h"

namespace {

// The torches are addressed by their place in this list, so a changed order would light the wrong
// ones: index 1, which the gas trip puts out at its end, is "Torch4", and index 9 is "Torch8a".
constexpr std::array<std::string_view, 10> kTorches{"Torch5", "Torch4", "Torch3", "Torch1", "Torch2",
                                                    "Torch6", "Torch7", "Torch8", "Torch0", "Torch8a"};
// The tour lights these at its end, and a restore relights them with the three trips' own.
constexpr int kMouthTorch = 9, kTeethTorch = 7;
constexpr float kRestoreTorchTime = 0.1f;
// Below this the music of the level is brought up to this subroom's volume as it fades in.
constexpr float kQuietMusic = 0.25f;
// Falling faster than this the head is still coming in.
constexpr float kFalling = -0.5f;

}  // namespace

void scene_5_05B_A_Inside::AwakeScene() {
  for (const std::string_view name : kTorches) {
    torches.push_back(object->Child("Background/" + std::string(name))->Get<mono_5_05B_A_Torch>());
  }
  teeth = object->Child("Teeth")->Get<mono_5_05B_A_Teeth>();
  rollingVomitAcidCollider = object->Child("RollColliderVomitAcid")->Get<PolygonCollider2D>();
  rollingVomitAcidCollider->SetEnabled(false);
}

void scene_5_05B_A_Inside::OnStart() {
  // Whatever is tapped in here, the head rolls to it: the walking body is far away and asleep.
  const Ref<Glimkin> head = World::Get("GlimkinRollInside_A_5_05B")->Get<Glimkin>();
  for (const NameMap<Ref<Object>>* group : {&items, &npcs}) {
    for (const auto& [name, thing] : *group) {
      // An entry may hold nothing, or a thing without an AItem; both are passed over.
      if (const Ref<AItem> item = thing ? thing->Find<AItem>() : nullptr) item->glimkinToInteract = head;
    }
  }
  heart = Item<item_5_05B_A_Heart>("Heart");
  lakeAnimations = Item("AcidLake")->meshes["skel_5_05B_A_acid_pond"]->Get<AnimationsFramework>();
  intestineSmall = Item<item_5_05B_A_IntestineSmall>("IntestineSmall");
  farterAnimations = intestineSmall->meshes["skel_5_05B_A_farter"]->Get<AnimationsFramework>();
  blowerAnimations = Item("ChamberBlower")->animations;
  heartgate = Item<item_5_05B_A_Heartgate>("Heartgate");
  for (const Ref<AnimationsFramework>& organ : {farterAnimations, blowerAnimations, lakeAnimations}) {
    organ->Once("begin_level");
  }
  SubGameScene::OnStart();
}

void scene_5_05B_A_Inside::BeginToFadeIn() {
  // Cleared at each entry, so that a restore running during the fade leaves the teeth to
  // FadeInCompleted.
  afterFadeIn = false;
  Audio::paused = false;
  Globals::SetCameraRed();
  cameraMovement->ResetFollowing();
  cameraMovement->ResetMoving();
  cameraFollowingX->EnableFollowing();
  cameraFollowingY->EnableFollowing();
  // This call and the pose reset below both read fromEar, so it is cleared only after them and
  // holds for a single entry.
  BossRoom()->SetGlimkinInside(fromEar);
  SubGameScene::BeginToFadeIn();
  if (!fromEar) {
    Boy()->ShownAnimations()->Once("reset");
    Boy()->ShownAnimations()->SetStartPose();
  }
  fromEar = false;
  // The tour clears this flag only at its very end, so one that was cut short plays again from the
  // start at the next entry.
  if (firstTimeInsideShowHeart) RunLocked(FirstTimeInsideSequenceCoroutine());

  if (SoundSystem::music2) SoundSystem::music2->volume = 0;
  if (const Ref<SoundSource> music = SoundSystem::music) {
    if (!music->IsPlaying()) Globals::soundSystem->PlayMusic();
    // Music already at 0.25 or louder is left alone; at 0.1, say, it is brought up over the length
    // of the fade-in.
    if (music->volume < kQuietMusic) Globals::soundSystem->ChangeMusicVolume(kName, FadeManager::fadeInTime);
  }
}

void scene_5_05B_A_Inside::FadeInCompleted() {
  SubGameScene::FadeInCompleted();
  BossRoom()->insideSubsceneA = true;
  if (shouldStartTeeth) teeth->StartTeeth();
  afterFadeIn = true;
}

void scene_5_05B_A_Inside::BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) {
  BossRoom()->insideSubsceneA = false;
  SubGameScene::BeginToFadeOut(nextScene, gkReverseAnim);
  // Into the ear the body's sound goes on, and at his death too: nothing marks him dead but his game over.
  const bool toEar = nextScene && nextScene.Is<scene_5_05B_E_Ear>();
  const bool dead = Boy()->dead || Boy()->gameOverCoroutineInProgress;
  if (!dead && !toEar) Globals::soundSystem->ChangeMusicVolume(kName, 0, 0);
}

void scene_5_05B_A_Inside::FadeOutCompleted(Ref<SubGameScene> nextScene) {
  SubGameScene::FadeOutCompleted(nextScene);
  // The camera goes back in no time, which is not seen because the fade-out has ended.
  ReturnMoveCamera(0, Ease::easeOutSine);
}

void scene_5_05B_A_Inside::OnDeserialized() {
  // Before the tour has finished there is nothing to bring back, as the tour itself starts
  // everything.
  if (!firstTimeInsideShowHeart) Run(RestoreSequenceCoroutine());
}

// The tour's first move passes false for force; the later ones pass true, since each follows a
// move made before it.
void scene_5_05B_A_Inside::MoveCameraTo(std::string_view helper, float time, bool force) {
  MoveCamera(Helper(helper)->Position(), time, {.ease = Ease::easeInOutSine, .forceMove = force, .narrowing = true});
}

Sequence scene_5_05B_A_Inside::FirstTimeInsideSequenceCoroutine() {
  firstTimeInsideInProgress = true;
  const Ref<Glimkin> head = Boy();
  const Ref<Body2D> body = head->object->Get<Body2D>();
  // Physics can no longer turn the head, so the upright rotation set after the landing holds.
  body->fixedAngle = true;
  // Two frames pass before the fall is judged. After that a vertical speed of -3 keeps the tour
  // waiting, while -0.4 counts as landed.
  co_await NextFrame();
  co_await NextFrame();
  while (body->velocity.y < kFalling) co_await NextFrame();
  head->object->SetLocalRotation(0);
  head->MoveSystem()->direction = Glimkin::kRight;
  head->StopMove();

  // The heart, which he has come for.
  MoveCameraTo("FirstTimeShowHeartCameraHelper", 2, false);
  co_await Seconds(2);
  // Clears the beat and the idle from tracks 1 and 3 so that "introduce" shows alone. The heart's
  // beating loop is not stopped, and its next round brings both back.
  heart->animations->StopAnimations(1);
  heart->animations->StopAnimations(3);
  co_await heart->animations->Play("introduce", {.track = 2});

  // The acid lake, and its torch.
  MoveCameraTo("CameraViewLakeSmallHelper", 1, true);
  co_await Seconds(1);
  torches[0]->StartTorch(kTorchTime);
  heartgate->lightManager->StartFadeIn(kTorchTime, Ease::linear);
  co_await Seconds(1);
  lakeAnimations->Once("introduce");
  co_await Seconds(2);

  // The gas, and its torch.
  MoveCameraTo("CameraViewGasHelper", 1, true);
  co_await Seconds(1);
  torches[1]->StartTorch(kTorchTime);
  // Until a manager is started, the intestine's emission loop asks it for puffs in vain.
  intestineSmall->gasSmallManager->StartGasParticleManager();
  co_await Seconds(1);
  farterAnimations->Once("introduce");
  intestineSmall->gasManager->StartGasParticleManager();
  co_await Seconds(2);

  // The lungs' blower, their torch, and the gate before the heart.
  MoveCameraTo("CameraViewLungBarrierHelper", 1, true);
  co_await Seconds(1);
  torches[2]->StartTorch(kTorchTime);
  co_await Seconds(1);
  co_await blowerAnimations->Play("introduce");
  co_await Seconds(1);
  // Not waited for: the gate moves on to its idle by itself, and the camera turns back after half
  // a second.
  heartgate->ChangeState(item_5_05B_A_Heartgate::State::Introduction);
  co_await Seconds(0.5f);

  ReturnMoveCamera(2, Ease::easeInOutSine);
  co_await Seconds(2);
  teeth->StartTeeth();
  torches[kMouthTorch]->StartTorch(kTorchTime);
  torches[kTeethTorch]->StartTorch(kTorchTime);
  // Lets the heart's eye blink again; a blink uses track 2, the same as "introduce", and would
  // have cut into it.
  firstTimeInsideInProgress = false;
  firstTimeInsideShowHeart = false;
  heartgate->lightManager->StartFadeOut(1, Ease::linear);
}

Sequence scene_5_05B_A_Inside::RestoreSequenceCoroutine() {
  // After this save the torches, the gas and the teeth are all left as they are.
  if (Globals::lastSaveName != "InsideTongueSubscene") {
    torches[0]->RestoreStartTorch(kRestoreTorchTime);
    lakeAnimations->Once("introduce");
    torches[1]->RestoreStartTorch(kRestoreTorchTime);
    intestineSmall->gasSmallManager->StartGasParticleManager();
    farterAnimations->Once("introduce");
    intestineSmall->gasManager->StartGasParticleManager();
    for (const int torch : {2, kMouthTorch, kTeethTorch}) torches[torch]->RestoreStartTorch(kRestoreTorchTime);
    // The restore can run on either side of the end of the fade-in; when it is too early, the flag
    // hands the start over to FadeInCompleted.
    if (afterFadeIn) {
      teeth->StartTeeth();
    } else {
      shouldStartTeeth = true;
    }
  }
  co_await NextFrame();
}

DESCRIBE(scene_5_05B_A_Inside, SubGameScene) {
  STORED(fromEar);
  STORED(firstTimeInsideShowHeart);
}
