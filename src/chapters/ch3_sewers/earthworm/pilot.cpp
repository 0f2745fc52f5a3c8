#include "chapters/ch3_sewers/earthworm/blobfish_mine.h"
#include "chapters/ch3_sewers/earthworm/earthworm_boss.h"
#include "chapters/ch3_sewers/earthworm/earthworm_level.h"

// The old remote on the cistern's floor. Near, his fin hovers over its button; pressed once the mine is in the
// earthworm's eye, it sets the mine off.

namespace {

constexpr float kCloseUpX = 100;
constexpr float kFinFollow = 8;
constexpr float kFinReach = 0.5f;
constexpr int kSnapFrames = 5;
constexpr float kColliderDelay = 0.25f;
constexpr int kRemoteIdleTrack = 3;
constexpr int kLightTrack = 1;
constexpr int kButtonTrack = 2;
constexpr int kFinIdleTrack = 1;

bool MineInEye() { return MainRoom()->Item<item_3_04B_Mine>("Mine")->canPressPilot; }

}  // namespace

class scene_3_04B_A_Pilot : public SubGameScene {
 public:
  void OnStart() override {
    SubGameScene::OnStart();
    boneToFollowObject = object->Child("BoneToFollow");
    objectToPin = object->Child("Collider2D");
  }

  void BeginToFadeIn() override {
    SubGameScene::BeginToFadeIn();
    timer = 0;
    followingInProgress = true;
  }

  void FadeOutCompleted(Ref<SubGameScene> nextScene) override {
    SubGameScene::FadeOutCompleted(nextScene);
    followingInProgress = false;
  }

  void OnRestarted() override {}

  // The fin's collider rides its bone, a moment after the view has opened.
  void Logic() override {
    timer += Time::Delta();
    if (timer > kColliderDelay && followingInProgress) objectToPin->SetPosition(Vec2(boneToFollowObject->Position()));
  }

 private:
  Ref<Object> boneToFollowObject, objectToPin;
  float timer = 0;
  bool followingInProgress = false;
};
REGISTER(scene_3_04B_A_Pilot, SubGameScene);

// The remote as it lies in the cistern. Swimming to it opens the close-up.
class item_3_04B_Pilot : public AItem {
 public:
  enum class State { WaitingForTurnOn, TurnedOn };

  void AwakeItem() override { lightAnimations = meshes["skel_3_04B_remote_light"]->Get<AnimationsFramework>(); }
  void RegisterItem() override {
    ChangeState(State::WaitingForTurnOn);
    onTarget.Add(this, Locked(&item_3_04B_Pilot::GoToPilotSequenceCoroutine));
  }

  Sequence WaitingForTurnOn_Enter() {
    lightAnimations->Loop("idle");
    co_return;
  }
  // Nothing in the level turns it on.
  Sequence TurnedOn_Enter() {
    lightAnimations->Loop("ready");
    co_return;
  }

 private:
  Sequence GoToPilotSequenceCoroutine() {
    EnterSubroom("Subroom_Pilot");
    co_await NextFrame();
  }

  Ref<AnimationsFramework> lightAnimations;
};
DESCRIBE(item_3_04B_Pilot, AItem) { STATES(WaitingForTurnOn, TurnedOn); }

// The remote near, under his fin.
class item_3_04B_A_Pilot : public AItem {
 public:
  void AwakeItem() override { finAnimations = World::Get("skel_3_04B_A_Fin")->Get<AnimationsFramework>(); }

  void RegisterItem() override {
    finAnimations->AddEventCallback("push", this, &item_3_04B_A_Pilot::PressEvent);
    animations->Loop("idle", kRemoteIdleTrack);
    animations->Loop("light_slow", kLightTrack);
    onClick.Add(this, &item_3_04B_A_Pilot::OnClick);
  }

 private:
  void OnClick() {
    if (MineInEye()) {
      RunLocked(FinPressSequenceCoroutine());
    } else {
      RunLocked(FinDontPressSequenceCoroutine());
    }
  }

  Sequence FinPressSequenceCoroutine() {
    ForgetHint("image_3_04B_hint05_use_remote");
    finAnimations->Once("push");
    co_await Seconds(2);
  }

  // Not yet: the fin stops short, and back in the cistern he thinks better of it.
  Sequence FinDontPressSequenceCoroutine() {
    finAnimations->Once("push_not_yet");
    co_await Seconds(2);
    ReturnToMainRoom();
    co_await Seconds(2);
    co_await BoyPlays("better_not");
  }

  void PressEvent() { RunLocked(PilotPressedSequenceCoroutine()); }

  Sequence PilotPressedSequenceCoroutine() {
    const Ref<scene_3_04B_Main> cistern = MainRoom<scene_3_04B_Main>();
    cistern->Item("Pilot")->Disable();
    cistern->earthwormObstacle->SetEnabled(false);
    animations->Once("button_pressed", kButtonTrack);
    animations->Loop("light_fast", kLightTrack);
    co_await Seconds(1);
    cistern->showFinalSequnce = true;
    ReturnToMainRoom();
  }

  Ref<AnimationsFramework> finAnimations;
};
REGISTER(item_3_04B_A_Pilot, AItem);

// Back from the remote to the cistern. The view returns as it is, and he is left still a moment after.
class item_3_04B_A_ReturnFromPilot : public ReturnItem {
 public:
  void OnExit() override { RunLocked(ReturnSequenceCoroutine()); }

 private:
  Sequence ReturnSequenceCoroutine() {
    ReturnToMainRoom();
    co_await Seconds(1);
  }
};
REGISTER(item_3_04B_A_ReturnFromPilot, ReturnItem);

// His fin, which leans after the pointer.
class mono_3_04B_A_Flipper : public Component {
 public:
  void OnStart() override {
    scene = Subroom("Subroom_Pilot");
    hand = object;
    if (const Ref<AnimationsFramework> animations = object->Find<AnimationsFramework>()) {
      animations->Loop("idle", kFinIdleTrack);
    }
  }

  void OnFrame() override {
    if (GameSceneManager::actualSubScene != scene) {
      first = 0;
      return;
    }
    rotateTarget = (InputManager::mousePosition3D.x - kCloseUpX) / -30;
    if (first < kSnapFrames) {
      ++first;
      rotate = rotateTarget;
    } else {
      rotate = std::clamp(rotate + Time::Delta() * (rotateTarget - rotate) * kFinFollow, -kFinReach, kFinReach);
    }
    hand->SetLocalRotation(glm::degrees(rotate));
  }

 private:
  float rotate = 0, rotateTarget = 0;
  Ref<Object> hand;
  Ref<SubGameScene> scene;
  int first = 0;
};
REGISTER(mono_3_04B_A_Flipper, Component);

// Small anemones by the remote.
class mono_3_04B_A_Anemone : public Component {
 public:
  void OnCreate() override { animations = object->Find<AnimationsFramework>(); }
  void OnStart() override { Run(Sway()); }

 private:
  Sequence Sway() {
    while (true) co_await animations->Play("idle" + std::to_string(1 + Random::Index(4)));
  }

  Ref<AnimationsFramework> animations;
};
REGISTER(mono_3_04B_A_Anemone, Component);

// A bubble that rises past the remote, and rises again from below once it is out of sight.
class mono_3_04B_A_Bubble : public Component {
 public:
  float speed = 1;

  void OnCreate() override {
    animations = object->Find<AnimationsFramework>();
    startPosition = object->Position();
  }
  void OnStart() override { Run(Rise()); }

 private:
  void Place() {
    position = startPosition;
    position.x = kCloseUpX + Random::Range(-12, 12);
    speed = Random::Range(1.2f, 2);
    object->SetLocalScale(Vec2(Random::Range(0.7f, 1.1f)));
    object->SetPosition(position);
  }

  Sequence Rise() {
    animations->Once("idle");
    Place();
    while (true) {
      position.y += speed * Time::Delta();
      object->SetPosition(position);
      if (position.y > 9.5f) {
        co_await RandomSeconds(0, 2);
        Place();
      }
      if (animations->Playing().empty()) animations->Once("idle");
      co_await NextFrame();
    }
  }

  Ref<AnimationsFramework> animations;
  Vec3 startPosition{}, position{};
};
REGISTER(mono_3_04B_A_Bubble, Component);
