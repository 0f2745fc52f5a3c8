#include "chapters/ch5_attic_bunny/attic_intro/attic_intro.h"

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

void ShowPicture(Ref<Object> picture, const char* name) {
  picture->Get<SpriteRenderer>()->sprite = Globals::bubblesManager->GetSprite(BubbleType::Speach, name);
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

REGISTER(item_5_00C_Glimkin, AItem);
REGISTER(item_5_00C_Devirez, AItem);

// The pointer is hidden from the level's start until the first fade-in has completed, which withdraws that request; a
// second one here would keep it hidden through the whole talk.
void scene_5_00C_Main::OnStart() { GameSceneManager::StartSceneWithName("Subroom_Main", ""); }

void scene_5_00C_Main::BeginToFadeIn() {
  gk = Item<item_5_00C_Glimkin>("Glimkin");
  devirez = Item<item_5_00C_Devirez>("Devirez");
  ShowDog(false);
  SubGameScene::BeginToFadeIn();
  devirez->animations->Once("comes");
}

void scene_5_00C_Main::FadeInCompleted() {
  SubGameScene::FadeInCompleted();
  Run(PlayIntroSequenceCoroutine());
}

void scene_5_00C_Main::ActionHintFadeIn(Ref<Object> hint, const std::shared_ptr<const Sprite>& /*sprite*/,
                                        float /*time*/) {
  hints[0] = hint;
  HoldSmallerOnItsBone(hint);
  ShowPicture(hint, kGrandpa);
  hints[1] = World::Clone(hint, {.parent = hint->Parent(), .position = hint->Position()});
  HoldSmallerOnItsBone(hints[1]);
  ShowPicture(hints[1], kGoHome);
  hints[1]->Get<SpriteRenderer>()->SetEnabled(false);
  Run(ActionHintFadeInSequencecoroutine());
}

void scene_5_00C_Main::ActionHintFadeOut(Ref<Object> /*hint*/, float /*time*/) {
  if (hints[1]) FadePictureOut(hints[1]);
}

void scene_5_00C_Main::ShowDog(bool shown) const {
  devirez->animations->LookForSkeletonAnimation();
  devirez->animations->skeletonAnimation->object->Get<Renderer>()->SetEnabled(shown);
}

Sequence scene_5_00C_Main::PlayIntroSequenceCoroutine() {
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
  // Three laps of his talk outlast the bubble.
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

Sequence scene_5_00C_Main::ActionHintFadeInSequencecoroutine() {
  FadePictureIn(hints[0]);
  co_await Seconds(kGrandpaShown);
  FadePictureOut(hints[0]);
  co_await Seconds(0.2f);
  hints[1]->Get<SpriteRenderer>()->SetEnabled(true);
  FadePictureIn(hints[1]);
}

REGISTER(scene_5_00C_Main, SubGameScene);

void scene_5_00C_A_AtticIntro::BeginToFadeIn() { Run(PlayIntroSequenceCoroutine()); }

void scene_5_00C_A_AtticIntro::LoadNextScene() { GameSceneManager::StartExitToLevel(kNextLevel); }

Sequence scene_5_00C_A_AtticIntro::PlayIntroSequenceCoroutine() {
  co_await Seconds(2);
  SubGameScene::BeginToFadeIn();
  const Ref<item_5_00C_A_BackgroundActor> background = Item<item_5_00C_A_BackgroundActor>("BackgroundActor");
  background->Run(background->StartIntroCoroutine());
  co_await NextFrame();
}

REGISTER(scene_5_00C_A_AtticIntro, SubGameScene);

void item_5_00C_A_BackgroundActor::RegisterItem() {
  animations->AddEventCallback("wings_mix_off", this, [this] { StopWingsMix(); });
  animations->AddEventCallback("fade_out", this, [this] { EndOfScene(); });
}

Sequence item_5_00C_A_BackgroundActor::StartIntroCoroutine() {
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

void item_5_00C_A_BackgroundActor::StopWingsMix() {
  animations->StopAnimations(3);
  wingsMixOn = false;
}

void item_5_00C_A_BackgroundActor::EndOfScene() const { scene.As<scene_5_00C_A_AtticIntro>()->LoadNextScene(); }

REGISTER(item_5_00C_A_BackgroundActor, AItem);
