#include "chapters/chapter.h"
#include "presentation/effects/air_bubbles.h"

// The fall into the sewer is only watched: his head sinks through the murk, still glowing, past a shoe that was lost
// down here long ago, and the camera goes down with it.

namespace {

constexpr char kNextLevel[] = "3_03F_Fishing";
constexpr float kExitAfter = 13.2f;
// What the exit's fade-out is held to at least.
constexpr float kHold = 2.5f;
constexpr float kCameraJump = 3.8f;
constexpr float kCameraDrop = -7;
constexpr float kCameraDropTime = 16;

}  // namespace

class scene_3_00C_Main : public SubGameScene {
 public:
  float time = 0;
  bool exit = false;
  bool toWhiteInProgress = false;

  void OnStart() override {
    GameSceneManager::StartSceneWithName("Subroom_Main", "");
    Globals::SetCameraRed();
    Run(StartSequenceCoroutine());
  }

  // The sounds are loaded by now.
  void BeginToFadeIn() override {
    SubGameScene::BeginToFadeIn();
    PlaySound("head_sinking");
  }

  // From the moment that the subroom is the active one, which is before its first fade-in, while the sounds load.
  void Logic() override {
    time += Time::Delta();
    if (time > kExitAfter && !exit) {
      exit = true;
      Run(ToWhiteSequenceCoroutine(kHold));
      GameSceneManager::StartExitToLevel(kNextLevel);
    }
  }

  // The level goes on once both the fade-out and the hold have ended.
  void FadeOutCompleted(Ref<SubGameScene> nextScene) override { Run(FadeOutCompletedSequenceCoroutine(nextScene)); }

 private:
  Sequence StartSequenceCoroutine() {
    Globals::StartCoroutineWithCursorManagement(
        this, cameraMovement->MoveToSequenceCoroutine({0, kCameraJump}, Ease::linear, 0));
    co_await Seconds(1);
    Globals::StartCoroutineWithCursorManagement(
        this, cameraMovement->MoveToSequenceCoroutine({0, kCameraDrop}, Ease::easeInSine, kCameraDropTime));
  }

  Sequence ToWhiteSequenceCoroutine(float seconds) {
    toWhiteInProgress = true;
    co_await Seconds(1);
    for (float clock = 0; clock < seconds - 1; clock += Time::Delta()) co_await NextFrame();
    toWhiteInProgress = false;
  }

  Sequence FadeOutCompletedSequenceCoroutine(Ref<SubGameScene> nextScene) {
    co_await NextFrame();
    while (toWhiteInProgress) co_await NextFrame();
    StopSound("head_sinking");
    SubGameScene::FadeOutCompleted(nextScene);
  }
};
REGISTER(scene_3_00C_Main, SubGameScene);

// His head: it drops fast at first, breathing out its last air, and then drifts slowly down towards the helper.
class mono_3_00C_GlimHead : public Component {
 public:
  static constexpr float kSinkTime = 16;
  // The share of the sinking clock in which it drops fast and gives off bubbles.
  static constexpr float kFastShare = 0.2f;

  Vec3 startPosition{};
  Vec3 targetPosition{};
  float progress = 0;
  float value = 0;
  float delay = 3.2f;
  float bubbleTime = 0.2f;

  void OnStart() override {
    startPosition = object->Position();
    targetPosition = MainRoom()->Helper("FallHelper")->Position();
    progress = 0;
    object->Child("Light")->Get<LightManager>()->StartScale(8, 4);
  }

  void OnFrame() override {
    delay -= Time::Delta();
    if (delay > 0) return;
    Globals::IncrementProgress(progress, kSinkTime);
    if (progress < kFastShare) {
      value = 0.65f * std::sin(progress / kFastShare * std::numbers::pi_v<float> / 2 * 0.9f);
      bubbleTime -= Time::Delta();
      if (bubbleTime < 0) {
        bubbleTime = 0.2f;
        Breathe();
      }
    } else {
      value = std::min(value + Time::Delta() / 30, 1.f);
    }
    object->SetPosition(startPosition + (targetPosition - startPosition) * value);
  }

 private:
  // The angle is drawn in degrees and taken as radians, so the bubbles start all round him, not only below.
  void Breathe() const {
    const float angle = Random::Range(-180.f, 0.f);
    const Vec3 at = object->Position() + Vec3(std::cos(angle), std::sin(angle), 0) * 0.8f;
    AirBubblesManager::CreateBubble(at, {.dx = 0, .d = Random::Range(3.f, 6.f), .zOffset = 0.05f, .scale = 1.2f});
  }
};
REGISTER(mono_3_00C_GlimHead, Component);

// The shoe drifts, and its laces wave.
class mono_3_00C_Shoe : public Component {
 public:
  Ref<AnimationsFramework> animations;

  void OnStart() override {
    animations = object->Get<AnimationsFramework>();
    animations->StartAnimation("idle", true, 1, true);
    animations->StartAnimation("laces_mix", true, 2, true);
  }
};
REGISTER(mono_3_00C_Shoe, Component);
