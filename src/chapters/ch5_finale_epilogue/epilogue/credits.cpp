#include "chapters/chapter.h"
#include "engine/audio/sound_source.h"

// The credits on the television at the table, the plug that ends them, and the last look at the family's garden.

namespace {

constexpr std::array kPages = {"01_elvio", "02_dravin", "03_kolmet", "04_ferund", "05_thanks"};

// Out beyond everything drawn, where the camera waits out the black between the credits and the garden.
constexpr Vec3 kNowhere = {0, 1000, SubGameScene::kCameraZ};
constexpr float kBlackHold = 2;

constexpr float kAppearAfter = 40;
constexpr float kEndAfterAppear = 15;

struct Drift {
  const char* helper;
  float seconds;
  Ease ease;
  bool forced;
};
// 44.5 s along the garden; the flower sprouts during the last stretch.
constexpr std::array kDrift = {Drift{"CameraMoveHelper1", 15.5f, Ease::easeInSine, false},
                               Drift{"CameraMoveHelper2", 16.5f, Ease::linear, true},
                               Drift{"CameraMoveHelper3", 12.5f, Ease::easeOutSine, true}};

}  // namespace

// The five cards, one after another; the last, the thanks, stays.
class item_6_01_A_Credits : public AItem {
 public:
  float pageTime = 4;

  void StartCredits() { pages_ = Run(PagesSequenceCoroutine()); }
  void StopCredits() { pages_.Stop(); }

 private:
  Sequence PagesSequenceCoroutine() {
    for (const char* page : kPages) {
      animations->LoopFromStartPose(page);
      co_await Seconds(pageTime);
    }
  }

  SequenceSlot pages_;
};
DESCRIBE(item_6_01_A_Credits, AItem) { FIELD(pageTime); }

class scene_6_01_Credits : public SubGameScene {
 public:
  void BeginToFadeIn() override {
    SubGameScene::BeginToFadeIn();
    Credits()->StartCredits();
  }

  // The screen is black already: it stays so a while longer before the next subroom comes in.
  void FadeOutCompleted(Ref<SubGameScene> nextScene) override {
    Credits()->StopCredits();
    Run(ToWhiteSequenceCoroutine(nextScene));
  }

 private:
  Ref<item_6_01_A_Credits> Credits() const { return Item<item_6_01_A_Credits>("Credits"); }

  Sequence ToWhiteSequenceCoroutine(Ref<SubGameScene> nextScene) {
    MoveCamera(kNowhere, 0, {.ease = Ease::easeOutSine});
    FadeManager::fadeOutTime = kBlackHold;
    FadeManager::SetFadeColor();
    FadeManager::FadeOut();
    co_await Seconds(kBlackHold);
    SubGameScene::FadeOutCompleted(nextScene);
  }
};
REGISTER(scene_6_01_Credits, SubGameScene);

// Tapped in the close-up itself: the picture dies with the plug.
class item_6_01_A_TurnTVOff : public AItem {
 public:
  void RegisterItem() override { onClick.Add(this, Locked(&item_6_01_A_TurnTVOff::PullOutSequenceCoroutine)); }

 private:
  Sequence PullOutSequenceCoroutine() {
    animations->Once("pull_out_plug");
    scene->Item("Credits")->Hide();
    co_await animations->ToEnd();
    EnterSubroom("Subroom_C_Love");
    co_await NextFrame();
  }
};
REGISTER(item_6_01_A_TurnTVOff, AItem);

// The garden at night, drifted along to the family's lights, where a light of its own comes up. It is only watched,
// and leaves for the title.
class scene_6_01_C_Love : public SubGameScene {
 public:
  Ref<AnimationsFramework> loveAnimations;

  void OnStart() override {
    SubGameScene::OnStart();
    loveAnimations = object->Child("Background/skel_6_01_C_love")->Get<AnimationsFramework>();
    SetFlowerShown(false);
  }

  void BeginToFadeIn() override {
    Globals::soundSystem->StopEnviroments(0);
    if (const Ref<SoundSource>& music = SoundSystem::music) {
      music->Stop();
      music->Play();
    }
    SubGameScene::BeginToFadeIn();
    RunLocked(LoveSequenceCoroutine());
  }

 private:
  void SetFlowerShown(bool shown) const { loveAnimations->object->Get<Renderer>()->SetEnabled(shown); }

  Sequence LoveSequenceCoroutine() {
    Run(CameraDriftSequenceCoroutine());
    co_await Seconds(kAppearAfter);
    SetFlowerShown(true);
    loveAnimations->Once("appear");
    co_await Seconds(kEndAfterAppear);
    fadeDestinationColor2 = kBlack;
    ExitToLevel("titlescreen");
  }

  Sequence CameraDriftSequenceCoroutine() {
    for (const Drift& stretch : kDrift) {
      MoveCamera(Helper(stretch.helper)->LocalPosition(), stretch.seconds,
                 {.ease = stretch.ease, .forceMove = stretch.forced});
      co_await Seconds(stretch.seconds);
    }
  }
};
REGISTER(scene_6_01_C_Love, SubGameScene);
