#include "chapters/chapter.h"

// Up in the attic, where the dog has found him at last: his head glows on a beam, the dog licks him awake, and he
// tells it of his grandfather and of the way home. Then the two fly off over the roofs. Nothing here is touched.

namespace {

constexpr char kNextLevel[] = "5_02_SnottyBunny";
constexpr char kGrandpa[] = "image_5_00C_speak_grandpa";
constexpr char kGoHome[] = "image_5_00C_speak_go_home";
constexpr float kBubbleTime = 4.75f;
// The pictures in the bubble are a little smaller than the bubble's own bone.
constexpr float kPictureScale = 1 / 1.2f;
constexpr float kGrandpaShown = 2.3f;
constexpr int kHeartBeats = 6;

void HoldSmallerOnItsBone(Ref<Object> picture) {
  const Ref<BoneFollower> follower = picture->Get<BoneFollower>();
  follower->followScale = true;
  follower->scaleMultiplier = Vec2(kPictureScale);
}

void FadePictureIn(Ref<Object> picture) {
  const Ref<FadeObject> fade = picture->Get<FadeObject>();
  fade->FadeInTime = 0.3f;
  fade->FadeIn();
}

void FadePictureOut(Ref<Object> picture) {
  const Ref<FadeObject> fade = picture->Get<FadeObject>();
  fade->FadeOutTime = 0.2f;
  fade->FadeOut();
}

}  // namespace

// The two of them are only puppets here: the subroom plays them.
class item_5_00C_Glimkin : public AItem {};
REGISTER(item_5_00C_Glimkin, AItem);

class item_5_00C_Devirez : public AItem {};
REGISTER(item_5_00C_Devirez, AItem);

class scene_5_00C_Main : public SubGameScene {
 public:
  Ref<item_5_00C_Glimkin> gk;
  Ref<item_5_00C_Devirez> devirez;
  // What the speech bubble shows: the grandfather, then the way home.
  std::array<Ref<Object>, 2> hints{};

  // The pointer is hidden from the level's start until the first fade-in has completed, which withdraws that
  // request; a second one here would keep it hidden through the whole talk.
  void OnStart() override { GameSceneManager::StartSceneWithName("Subroom_Main", ""); }

  void BeginToFadeIn() override {
    gk = Item<item_5_00C_Glimkin>("Glimkin");
    devirez = Item<item_5_00C_Devirez>("Devirez");
    ShowDog(false);
    SubGameScene::BeginToFadeIn();
    devirez->animations->Once("comes");
  }

  void FadeInCompleted() override {
    SubGameScene::FadeInCompleted();
    Run(PlayIntroSequenceCoroutine());
  }

  void Logic() override {}

  void ActionHintFadeIn(Ref<Object> hint, const std::shared_ptr<const Sprite>& /*sprite*/, float /*time*/) {
    hints[0] = hint;
    HoldSmallerOnItsBone(hint);
    hint->Get<SpriteRenderer>()->sprite = Globals::bubblesManager->GetSprite(BubbleType::Speach, kGrandpa);
    hints[1] = World::Clone(hint, {.parent = hint->Parent(), .position = hint->Position()});
    HoldSmallerOnItsBone(hints[1]);
    hints[1]->Get<SpriteRenderer>()->sprite = Globals::bubblesManager->GetSprite(BubbleType::Speach, kGoHome);
    hints[1]->Get<SpriteRenderer>()->SetEnabled(false);
    Run(ActionHintFadeInSequencecoroutine());
  }

  void ActionHintFadeOut(Ref<Object> /*hint*/, float /*time*/) {
    if (hints[1]) FadePictureOut(hints[1]);
  }

 private:
  void ShowDog(bool shown) const {
    devirez->animations->LookForSkeletonAnimation();
    devirez->animations->skeletonAnimation->object->Get<Renderer>()->SetEnabled(shown);
  }

  Sequence PlayIntroSequenceCoroutine() {
    const Ref<AnimationsFramework> boy = gk->animations;
    const Ref<AnimationsFramework> dog = devirez->animations;

    boy->Once("start");
    ShowDog(true);
    dog->SetStartPose();
    dog->Once("comes");
    dog->Loop("wings_mix", 1);
    dog->Loop("happy_eyes_mix", 2);
    co_await Seconds(dog->DurationToAnimationEnd());

    boy->Once("happy_start");
    dog->StopAnimations(2);
    dog->Once("lick_start");
    co_await Seconds(dog->DurationToAnimationEnd());

    dog->Loop("lick_loop");
    co_await Seconds(boy->DurationToAnimationEnd());

    boy->Once("heart_mix", 1);
    boy->Loop("happy_loop");
    co_await Seconds(kHeartBeats * boy->DurationToAnimationEnd());

    boy->Once("speak_start");
    co_await Seconds(boy->DurationToAnimationEnd());

    Globals::bubblesManager->StartBubble(
        kGrandpa, gk->object, BubbleType::Speach, kBubbleTime,
        {.fadeIn = [this](Ref<Object> hint, std::shared_ptr<const Sprite> sprite,
                          float time) { ActionHintFadeIn(hint, sprite, time); },
         .fadeOut = [this](Ref<Object> hint, float time) { ActionHintFadeOut(hint, time); }});
    dog->Once("serious_start");
    boy->Loop("speak_loop");
    co_await Seconds(3 * boy->DurationToAnimationEnd());

    dog->Once("serious_nod");
    // Past the first lap of the loop this is negative, and there is no wait.
    co_await Seconds(boy->DurationToAnimationEnd());

    boy->StopAnimations();
    co_await Seconds(0.5f);

    boy->SetTimeScale(0.2f);
    boy->Once("speak_reverse");
    GameSceneManager::StartSceneWithName("Subroom_A_AtticIntro", "");
  }

  Sequence ActionHintFadeInSequencecoroutine() {
    FadePictureIn(hints[0]);
    co_await Seconds(kGrandpaShown);
    FadePictureOut(hints[0]);
    co_await Seconds(0.2f);
    hints[1]->Get<SpriteRenderer>()->SetEnabled(true);
    FadePictureIn(hints[1]);
  }
};
REGISTER(scene_5_00C_Main, SubGameScene);

class scene_5_00C_A_AtticIntro : public SubGameScene {
 public:
  // The screen stays black a while before the flight fades in.
  void BeginToFadeIn() override { Run(PlayIntroSequenceCoroutine()); }

  void Logic() override {}

  void LoadNextScene() { GameSceneManager::StartExitToLevel(kNextLevel); }

 private:
  Sequence PlayIntroSequenceCoroutine();
};
REGISTER(scene_5_00C_A_AtticIntro, SubGameScene);

// The flight home over the roofs: the dog carries his head, the stars twinkle and the moths trail after them. The
// wings beat until the animation says they glide.
class item_5_00C_A_BackgroundActor : public AItem {
 public:
  bool wingsMixOn = true;

  void RegisterItem() override {
    animations->AddEventCallback("wings_mix_off", this, [this] { StopWingsMix(); });
    animations->AddEventCallback("fade_out", this, [this] { EndOfScene(); });
  }

  Sequence StartIntroCoroutine() {
    wingsMixOn = true;
    animations->SetStartPose();
    animations->Once("fly");
    animations->Loop("twinkle_mix", 1);
    animations->Loop("moths_mix", 2);
    co_await NextFrame();
    do {
      co_await animations->Play("wings_mix", {.track = 3});
    } while (wingsMixOn);
  }

 private:
  void StopWingsMix() {
    animations->StopAnimations(3);
    wingsMixOn = false;
  }

  void EndOfScene() const { scene.As<scene_5_00C_A_AtticIntro>()->LoadNextScene(); }
};
REGISTER(item_5_00C_A_BackgroundActor, AItem);

Sequence scene_5_00C_A_AtticIntro::PlayIntroSequenceCoroutine() {
  co_await Seconds(2);
  SubGameScene::BeginToFadeIn();
  const Ref<item_5_00C_A_BackgroundActor> background = Item<item_5_00C_A_BackgroundActor>("BackgroundActor");
  background->Run(background->StartIntroCoroutine());
  co_await NextFrame();
}
