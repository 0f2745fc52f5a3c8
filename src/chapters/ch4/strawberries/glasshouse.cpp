#include "chapters/ch4/strawberries/strawberries.h"
#include "engine/platform/input.h"

void scene_4_03F_Main::BeginToFadeIn() {
  LoadCheckpointOnFirstEntry();
  // The level's list keeps one "StartScene": a restore of a later checkpoint writes none.
  Globals::SaveGame("StartScene");
  SubGameScene::BeginToFadeIn();  // NOLINT(bugprone-parent-virtual-call): the look for a checkpoint is above
}

void scene_4_03F_Main::FadeInCompleted() {
  SubGameScene::FadeInCompleted();
  // An old man's shuffle.
  Boy()->MoveSystem()->ChangeMovingMode("walk", "idle", 0.5f);
}

REGISTER(scene_4_03F_Main, SubGameScene);

// The memory closes into a soap bubble, which rises and thins, and the glasshouse of today takes its place.
class scene_4_03F_Bubble : public SubGameScene {
 public:
  void BeginToFadeIn() override {
    MainRoom()->Npc("Glimkin")->animations->StopAnimations();
    Boy()->animations->StopAnimations();
    SubGameScene::BeginToFadeIn();
    AnimationsOf("MemoryBubble")->Once("rise");
  }

  void FadeInCompleted() override {
    SubGameScene::FadeInCompleted();
    RunLocked(ExitSequenceCoroutine());
  }

  void FadeOutCompleted(Ref<SubGameScene> nextScene) override {
    _nextScene = nextScene;
    Run(HackFadeOutSequenceCoroutine());
  }

  void Logic() override {}

 private:
  Sequence ExitSequenceCoroutine() {
    co_await Seconds(kBubbleTime);
    ExitToLevel("4_04B_Skullberry");
    co_await NextFrame();
  }

  Sequence HackFadeOutSequenceCoroutine() {
    SubGameScene::FadeOutCompleted(_nextScene);
    co_await NextFrame();
  }

  static constexpr float kBubbleTime = 10;

  Ref<SubGameScene> _nextScene;
};
REGISTER(scene_4_03F_Bubble, SubGameScene);

// The grandfather nods off on a long walk: once it is well under way, each second has a one-in-four chance to stop
// him, snoring, until the player's presses wake him. The walk does not go on by itself.
class mono_4_03F_SleepEffort : public Component {
 public:
  void OnStart() override { Boy()->onStartMove.Add(this, &mono_4_03F_SleepEffort::OnStartMove); }

  bool OnStartMove() {
    startPosition = Boy()->object->Position();
    const Vec2 target = Boy()->MoveSystem()->targetPosition;
    targetPosition = {target.x, target.y, startPosition.z};
    time = 0;
    return true;
  }

  void OnFrame() override {
    // G is a developer's key that sends him to sleep at once, standing still too.
    const bool forced = Input::IsKeyHeld("G");
    if (!FarAlong() && !forced) return;
    time += Time::Delta();
    if (time <= kDrawEvery && !forced) return;
    time = 0;
    if (Random::Index(100) >= kChancePercent && !forced) return;
    // One snore at a time, however long the key is held.
    if (Boy()->effort) return;
    Boy()->StopMove();
    Globals::StartCoroutineWithCursorManagement(this, Boy()->StartEffortSequenceCoroutine({
                                                          .anim = "snore",
                                                          .startStage = 1,
                                                          .stages = 1,
                                                          .Failure = [this] { Successful(); },
                                                          .clickMin = 14,
                                                          .timeLimitPositive = true,
                                                          .startLevel = 1.99f,
                                                          .clickStrength = -0.15f,
                                                          .fraction = 0,
                                                          .timeLimit = Effort::kNoTimeLimit,
                                                          .startPose = false,
                                                      }));
  }

  // He wakes: without a time limit the snore always ends here.
  void Successful() const { Boy()->animations->SetStartPose(); }

 private:
  static constexpr float kDrawEvery = 1;
  static constexpr int kChancePercent = 25;
  // How far from either end a walk must be for him to nod off.
  static constexpr float kAwayFromStart = 2;
  static constexpr float kAwayFromTarget = 1;

  bool FarAlong() const {
    if (!Boy()->MoveSystem()->moving) return false;
    const Vec3 at = Boy()->object->Position();
    return Globals::Vector3DistanceXY(at, startPosition) > kAwayFromStart &&
           Globals::Vector3DistanceXY(at, targetPosition) > kAwayFromTarget;
  }

  Vec3 startPosition{};
  Vec3 targetPosition{};
  // Seconds since the last draw.
  float time = 0;
};
REGISTER(mono_4_03F_SleepEffort, Component);

// A radish on leafy wings that circles the glasshouse, once in 40 s, and starts its round again.
class mono_4_03F_Radish : public Component {
 public:
  void OnCreate() override { animations = object->Find<AnimationsFramework>(); }

  void OnStart() override {
    animations->LookForSkeletonAnimation();
    path = Path::Named("RadishPath");
    Run(FlySequenceCoroutine());
  }

  void OnFrame() override {
    progress += Time::Delta() / kRound;
    if (progress > 1) progress = 0;
    path->Place(object, progress);
  }

 private:
  static constexpr float kRound = 40;

  Sequence FlySequenceCoroutine() {
    animations->SetTimeScale(1);
    for (;;) co_await animations->Play("fly_loop3");
  }

  Ref<AnimationsFramework> animations;
  Ref<Path> path;
  float progress = 0;
};
REGISTER(mono_4_03F_Radish, Component);
