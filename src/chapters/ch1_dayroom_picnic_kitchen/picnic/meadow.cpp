/*
 * Runs the meadow's entry, its opening camera descent, the look towards the well and the closing
 * rise into the sky. The well scene sets withBall before it returns here, and FadeInCompleted
 * hands that on to the ball. The camera sequences move by offsets, so the paired moves cancel out.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/meadow.h"

#include "chapters/ch1_dayroom_picnic_kitchen/picnic/ball.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/bird.h"

namespace {

constexpr float kOpeningHeight = 14;
constexpr float kWayToTheWell = 6;
constexpr float kClosingHeight = 12;
constexpr float kRiseTime = 11;
constexpr float kRiseAtFadeOut = 0.7f;

}  // namespace

void scene_1_04F_Main::BeginToFadeIn() {
  LoadCheckpointOnFirstEntry();
  // When the intro is presented, the base class does not begin this scene's fade.
  if (IsNewGame() && PresentIntroOnce("Subroom_Intro")) return;
  SubGameScene::BeginToFadeIn();
}

void scene_1_04F_Main::StartNewGame() { Run(StartSequenceCoroutine()); }

void scene_1_04F_Main::FadeInCompleted() {
  SubGameScene::FadeInCompleted();
  // Cleared as it is read, so one return from the well starts the ball's scene with true just
  // once.
  Item<item_1_04F_Ball>()->StartScene(std::exchange(withBall, false));
}

Sequence scene_1_04F_Main::StartSequenceCoroutine() {
  const InputLock lock;
  // Neither move is awaited: the camera goes up 14 at once and takes 12 seconds to come down,
  // while the bird's flights start 2.5, 7.9 and 9.9 seconds in.
  Run(cameraMovement->MoveToSequenceCoroutine({0, kOpeningHeight}, Ease::linear, 0,
                                              {.startAudioListenerFollowing = true}));
  Run(cameraMovement->MoveToSequenceCoroutine({0, -kOpeningHeight}, Ease::easeOutSine, 12,
                                              {.stopAudioListenerFollowing = true}));
  co_await Seconds(2.5f);
  Bird()->StartFlyFromWellToFirstBranch();
  co_await Seconds(5.4f);
  Bird()->StartFlyFromFirstBranchToSecondBranch();
  co_await Seconds(2);
  // He may set off while the camera is still settling.
  Bird()->StartFlyFromSecondBranchToNest();
}

Sequence scene_1_04F_Main::CameraMoveToBallSequenceCoroutine() {
  co_await cameraMovement->MoveToSequenceCoroutine({kWayToTheWell, 0}, Ease::easeOutSine, 2,
                                                   {.startAudioListenerFollowing = true});
  co_await Seconds(0.5f);
  co_await cameraMovement->MoveToSequenceCoroutine({-kWayToTheWell, 0}, Ease::easeInOutSine, 3.3f,
                                                   {.stopAudioListenerFollowing = true});
}

Sequence scene_1_04F_Main::CameraMoveEndSequenceCoroutine() {
  // Following, and below it the movement component, are switched off first, since the loop sets
  // the camera's height itself.
  cameraFollowingX->DisableFollowing();
  co_await Seconds(3);

  const Ref<Object> camera = Camera::Main()->object;
  const float startY = camera->Position().y;
  cameraMovement->shouldUpdateing = false;
  for (float progress = 0; progress < 1 && IsCurrent();) {
    Globals::IncrementProgress(progress, kRiseTime);
    camera->SetY(startY + kClosingHeight * Eased(Ease::easeInSine, progress));
    // Reached at about 7.7 of the 11 seconds. The exchange lets the bubble scene be entered once,
    // while the camera goes on rising until this scene is no longer current.
    if (progress > kRiseAtFadeOut && !std::exchange(bubbleSceneStarted, true)) {
      fadeOutTime = 2.5f;
      EnterSubroom("Subroom_Bubble");
    }
    co_await NextFrame();
  }
}

DESCRIBE(scene_1_04F_Main, SubGameScene) { STORED(withBall); }
