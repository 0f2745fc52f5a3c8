#include "chapters/chapter.h"

// The nightmare is only watched: the house, the dayroom, the boy in his bed.

// Something drifts towards the house, and grows small in the distance.
class scene_0_04_B_House : public SubGameScene {
 public:
  Ref<Object> evil, evilHelper, evilShadow;
  // The moonlight on the house, whose shadows the evil's one falls in. A lamp shines wherever its light reaches the
  // screen, seen or not, so nothing need keep it drawn.
  Ref<Object> houseLight;

  void OnStart() override {
    GameSceneManager::StartScene(this);
    watched_.emplace(std::source_location::current());
    PlaceEvil();
  }

  void BeginToFadeIn() override {
    SubGameScene::BeginToFadeIn();
    AnimationsOf("image_0_00C")->Once("animation");
    Run(After(0.9f, [] { PlaySound("intro_sounds", Camera::Main()->object); }));
  }

  void Logic() override {
    KickHouseLight();
    time += Time::Delta();
    if (time > 1) CastShadow();
    if (time <= kDelay) return;
    Globals::IncrementProgress(progress, 12);
    progress = std::min(progress, 0.99f);
    PlaceEvil();
    if (progress >= 0.68f && !std::exchange(once, true)) EnterSubroom("Subroom_C_Dayroom");
  }

 private:
  static constexpr float kDelay = 3;
  static constexpr Vec3 kHouseLightFirstPlace{-10, 0, -5};

  // The path starts at the house.
  void PlaceEvil() const {
    Path::Named("EvilPath")->Place(evil, Eased(Ease::easeOutSine, 1.f, 0.f, progress));
    evil->SetLocalScale(Vec3(Eased(Ease::easeOutSine, 3.5f, 0.15f, progress)));
  }

  // It comes on away from the house for its first frame, under the black of the fade, and stays in its place after.
  void KickHouseLight() {
    if (time == 0) {
      oldpos = houseLight->LocalPosition();
      houseLight->SetLocalPosition(kHouseLightFirstPlace);
      houseLight->SetActive(true);
    } else {
      houseLight->SetLocalPosition(oldpos);
    }
  }

  void CastShadow() const {
    evilShadow->SetPosition(Vec2(evilHelper->Position()));
    evilShadow->SetLocalScale(evilHelper->Scale());
  }

  float time = 0;
  float progress = 0;
  bool once = false;
  Vec3 oldpos{};
  // The nightmare is only watched.
  std::optional<InputLock> watched_;
};
DESCRIBE(scene_0_04_B_House, SubGameScene) {
  FIELD(evil);
  FIELD(evilHelper);
  FIELD(evilShadow);
  FIELD(houseLight);
}

// It creeps in on Grandfather.
class scene_0_04_C_Dayroom : public SubGameScene {
 public:
  Ref<AnimationsFramework> evil, grandpa;
  Ref<LightManager> lightManager;

  void OnStart() override {
    evil->object->SetActive(false);
    LetLightBreathe(lightManager, grandpa, 16, 10);
  }

  void BeginToFadeIn() override {
    SubGameScene::BeginToFadeIn();
    Run(firstTime ? Play2IntroSequenceCoroutine() : After(2.5f, [] { EnterSubroom("Subroom_B_House"); }));
  }

  void Logic() override {
    delay -= Time::Delta();
    if (delay >= 0) return;
    Globals::IncrementProgress(progress, 6);
    Path::Named("DayroomPath")->Place(evil->object, Eased(Ease::easeOutSine, progress));
  }

 private:
  Sequence Play2IntroSequenceCoroutine() {
    evil->object->SetActive(true);
    evil->Loop("simple_mix", 2);
    evil->Loop("idle");
    co_await Seconds(6.5f);
    evil->StopAnimations(0);
    evil->Once("comes", 1);
    co_await Seconds(1);
    Shake(0.08f, 10);
    co_await Seconds(5.5f);
    EnterSubroom("Subroom_D_Nightmares");
  }

  float delay = 1;
  float progress = 0;
};
DESCRIBE(scene_0_04_C_Dayroom, SubGameScene) {
  FIELD(evil);
  FIELD(grandpa);
  FIELD(lightManager);
}

// The boy starts awake. Picture and sound both linger in the dark.
class scene_0_04_D_Nightmares : public SubGameScene {
 public:
  void BeginToFadeIn() override {
    if (firstTime) Run(PlayIntroSequenceCoroutine());
  }

  void FadeOutCompleted(Ref<SubGameScene> nextScene) override {
    Run(After(1, [this, nextScene] {
      SubGameScene::FadeOutCompleted(nextScene);
      StopSound("intro_sounds");
    }));
  }

 private:
  Sequence PlayIntroSequenceCoroutine() {
    const Ref<AnimationsFramework> sleeper = AnimationsOf("skel_0_04_D_glimkin");
    co_await Seconds(0.5f);
    SubGameScene::BeginToFadeIn();
    sleeper->Loop("snore_loop");
    co_await Seconds(3 * sleeper->DurationToAnimationEnd());
    co_await sleeper->PlayFromStartPose("wake_up");
    co_await Seconds(0.3f);
    ExitToLevel("1_01_GlimRoom2");
  }
};
REGISTER(scene_0_04_D_Nightmares, SubGameScene);

// Another opening, for a level whose data starts it: his light pulses for a while, and the dayroom follows.
class scene_0_04_A_GlimRoom : public SubGameScene {
 public:
  Ref<LightManager> lightManager;

  void BeginToFadeIn() override {
    SubGameScene::BeginToFadeIn();
    if (!firstTime) return;
    watched_.emplace(std::source_location::current());
    Run(After(5, [] { EnterSubroom("Subroom_C_Dayroom"); }));
  }

  void Logic() override {
    time += Time::Delta();
    if (time <= 1) return;
    time = 0;
    lightManager->StartFade(inex++ % 2 == 1 ? 0.9f : 1.1f, 1, Ease::easeInOutSine);
  }

 private:
  float time = 0;
  int inex = 1;
  std::optional<InputLock> watched_;
};
DESCRIBE(scene_0_04_A_GlimRoom, SubGameScene) { FIELD(lightManager); }
